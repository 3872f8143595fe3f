#pragma once

namespace tunedex {

// The property that carries a control's id on its widget.
inline constexpr char kControlIdProperty[] = "tunedexControlId";

}  // namespace tunedex
