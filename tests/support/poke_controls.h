#pragma once
// Works every control of a window once, for the tests of a window with nothing to act
// on (no screen, area, row or cell): nothing may crash and nothing may change, even
// through a control the window disabled for that.

#include <QWidget>

#include <initializer_list>

namespace testsupport {

// Clicks each button, chooses each entry of each list, types a digit into each edit,
// steps each spin box up and down and moves each slider to its end, but for the controls left alone
// (a search that would go out on the network); every modal window or popup this opens is dismissed
// as it opens. Answers how many controls were worked.
int PokeEveryControl(QWidget& window, std::initializer_list<const QWidget*> leftAlone = {});

}  // namespace testsupport
