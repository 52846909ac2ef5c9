#pragma once

#include <stdexcept>

namespace sicom {

// A fault in the user's own data whose message says what it is and where to correct it: shown as
// it is, in an error box, not framed as an unexpected failure of the program.
class ErroCorrigivel : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace sicom
