// One view's part of the authored layout: its canvas order and its widget trees.
#pragma once

#include <vector>

#include "ui/UiWidgetDesc.h"

namespace quenby {

struct UiViewLayout {
  int sortingOrder = 0;  // a canvas with a higher order draws on top and takes touches first
  std::vector<UiWidgetDesc> widgets;
};

}  // namespace quenby
