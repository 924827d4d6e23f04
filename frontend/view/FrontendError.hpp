// What the front end throws when the machine cannot give it something it needs: no display,
// no OpenGL 3.3, a shader that does not build, a file it cannot write.
#pragma once

#include <stdexcept>

namespace frontend {

class FrontendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace frontend
