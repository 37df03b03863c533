#include "procedures/common/ScrollPanel.h"

#include <algorithm>

#include "framework/Controls.h"

namespace proc {

void ScrollPanel::Scroll() const {
  panel_->SetTop(-bar_->Value());
  panel_->update();
}

void ScrollPanel::Resize(int windowHeight) const {
  bar_->SetHeight(windowHeight - bar_->Width());
  // Lowering the maximum below the value pulls the value back, which the
  // bar reports as a change; the scroll rule is applied here as well so that
  // the panel follows even where no handler listens.
  bar_->SetMaximum(std::max(0, panel_->Height() - windowHeight));
  Scroll();
}

}  // namespace proc
