#pragma once

#include <QFont>

namespace platform {

// The display font of the windows' labels and texts: "ＭＳ Ｐゴシック" (the
// same name the charts draw with) at the given point size.
QFont DisplayFont(int pointSize = 9);

// The display fonts the windows name ("ＭＳ Ｐゴシック", "ＭＳ ゴシック") map to
// metric-compatible Japanese fonts (IPA P Gothic, IPA Gothic), and every font
// falls back to a Japanese font first, so that no Chinese glyph shapes appear.
// Call once after the application object exists.
void SetupJapaneseFonts();

}  // namespace platform
