// The failure of a file, directory or printer operation, which abandons the running action.
#pragma once

#include <stdexcept>

namespace tax1989 {

// Raised by a failing file, directory or printer operation; the running
// action is abandoned and the menu's failure handler takes over. It carries
// nothing that is shown to the user.
class ActionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tax1989
