#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "net/encryption_type.h"
#include "net/frame_cutter.h"

namespace bloomlet::services {

// The server's side of one connection's framing: cuts what the client sends
// (the client's send kind is our receive kind) into whole deciphered
// messages, and frames and enciphers what we send by our send kind.
class WireCodec {
 public:
  WireCodec(net::EncryptionType receiveKind, net::EncryptionType sendKind,
            std::size_t maxMessageSize, const net::CipherKeys& keys);

  // Appends the whole messages `bytes` complete to `messages`, in order.
  // False once the stream has lost its framing (a length below the frame's
  // header, or a message over the limit): the connection must be closed, and
  // FailureReason() says why.
  bool Feed(std::span<const Byte> bytes, std::vector<Bytes>& messages);
  const char* FailureReason() const;
  // True while part of a frame is buffered.
  bool InFrame() const { return cutter_.receiveSize() > 0; }
  // `message` is a plain message whose first word is its size. Empty when it
  // cannot be framed by the send kind.
  Bytes Encode(const Bytes& message) const;

 private:
  net::EncryptionType sendKind_;
  const net::CipherKeys& keys_;
  net::FrameCutter cutter_;
};

}  // namespace bloomlet::services
