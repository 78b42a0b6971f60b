#pragma once

// The cauldron on the secret field: "Field/Secret Cauldron", its picture
// bubbling, a tap opens the mixing choice.

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretCauldron;
}

namespace bloomlet::scene {

secret_garden::SecretCauldron& BuildCauldron(engine::Node& field);

}  // namespace bloomlet::scene
