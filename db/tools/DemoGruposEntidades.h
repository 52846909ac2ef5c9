#pragma once

// The members of the demo's entity groups (TABEMPREL): the city hall and the chamber in group 1,
// the health fund in group 2, so that the annex catalogue's group scope finds them.

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after the groups of TABEMPGRUPO exist.
void FillGruposEntidades(fb::Transaction& transaction);

} // namespace sicom
