#pragma once

#include "core/data/ClientDataSet.h"

namespace sicom {

// A save of a shared file refused because another workstation changed, since this one read it,
// a row this one changed: the message names the row and asks to check it and save again.
class AlteradoEmOutraEstacao : public DataSetError
{
public:
    using DataSetError::DataSetError;
};

} // namespace sicom
