// The failure of a file, directory or printer operation, which abandons the running action.
#pragma once

#include <stdexcept>

namespace tax1989 {

// Raised by a failing file, directory or printer operation; the running
// action is abandoned and the menu's failure handler takes over. It carries
// nothing that is shown to the user, unless it is a ShownFailure.
class ActionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure whose words the failure screen shows on a line of its own: the
// file and the reason ("JONES.TAX: no such file").
class ShownFailure : public ActionFailure {
public:
    using ActionFailure::ActionFailure;
};

}  // namespace tax1989
