/*
 * Lays out again only when the snapshot from Current differs from the one Fit stored last. Changes
 * to padding, gap, footerSize or minSize alone are not in that snapshot and need a direct call to
 * Fit.
 */
#include "engine/text_fit.h"

#include <algorithm>

#include "engine/backend.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::engine {

TextFit::Fitted TextFit::Current() const {
  return {text->text(), text->fontSize(), text->wrapWidth(), footer && footer->activeSelf()};
}

void TextFit::Update() {
  if (text && (!fitted_ || *fitted_ != Current())) {
    Fit();
  }
}

void TextFit::Fit() {
  if (!text) {
    return;
  }
  fitted_ = Current();
  const Vec2 measured =
      scene().backend().MeasureText(text->text(), text->fontSize(), text->wrapWidth());
  const bool withFooter = fitted_->withFooter;
  const float content = measured.y + (withFooter ? gap + footerSize.y : 0);
  // The stack is centred on y = 0: text 40 high, gap 20 and footer 60 make content 120 and top 60,
  // so the text's centre lands at 40 and the footer's at -30.
  const float top = content / 2;
  Node& textNode = text->node();
  textNode.SetLocalPosition(
      {textNode.localPosition().x, top - measured.y / 2, textNode.localPosition().z});
  if (withFooter) {
    footer->SetLocalPosition(
        {footer->localPosition().x, -top + footerSize.y / 2, footer->localPosition().z});
  }
  if (frame) {
    const float width = std::max(
        {minSize.x, measured.x + 2 * padding.x, withFooter ? footerSize.x + 2 * padding.x : 0.0f});
    frame->SetSize({width, std::max(minSize.y, content + 2 * padding.y)});
  }
}

}  // namespace bloomlet::engine
