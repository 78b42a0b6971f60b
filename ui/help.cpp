/*
 * Steps through the help pages and keeps currentPage within their bounds. Opening and paging both
 * end in LoadPage, which sets the two pictures and the two buttons from currentPage. Start has to
 * run before paging, since it sets maxPage.
 */
#include "ui/help.h"

#include <string>

#include "base/log.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"

namespace bloomlet::ui {

// Missing parts are only logged here, because the other methods check each one before using it.
void Help::Start() {
  const std::string tag = std::string(Tag()) + " ";
  if (!help) {
    Log::Warning(tag + "Help is not setup!");
  }
  if (!imgPage) {
    Log::Warning(tag + "Page Image is not setup!");
  }
  if (!imgPagination) {
    Log::Warning(tag + "Pagination Image is not setup!");
  }
  if (srPage.empty()) {
    Log::Warning(tag + "Page Sprites is not setup!");
  }
  if (srPagination.empty()) {
    Log::Warning(tag + "Pagination Sprites is not setup!");
  }
  maxPage = static_cast<std::int32_t>(srPage.size());
}

void Help::OpenHelp(bool open) {
  if (help) {
    help->SetActive(open);
  }
  if (open) {
    currentPage = 0;
    LoadPage();
  }
}

void Help::PreviousPage() {
  if (currentPage > 0) {
    --currentPage;
  }
  LoadPage();
}

void Help::NextPage() {
  // With no pages maxPage is 0, and 0 < -1 is false, so the page stays at 0.
  if (currentPage < maxPage - 1) {
    ++currentPage;
  }
  LoadPage();
}

void Help::LoadPage() {
  const auto page = static_cast<std::size_t>(currentPage < 0 ? 0 : currentPage);
  // A missing picture leaves the one already shown in place, separately for the page and the
  // pagination.
  if (imgPage && page < srPage.size() && srPage[page]) {
    imgPage->SetSprite(srPage[page]);
  }
  if (imgPagination && page < srPagination.size() && srPagination[page]) {
    imgPagination->SetSprite(srPagination[page]);
  }
  if (btnPrevious) {
    btnPrevious->SetInteractable(currentPage > 0);
  }
  if (btnNext) {
    btnNext->SetInteractable(currentPage < maxPage - 1);
  }
}

}  // namespace bloomlet::ui
