#pragma once

namespace sicom {

// Registers the settings windows with the main window's group bar (the core cannot link them).
void RegistrarJanelasConfiguracoes();

} // namespace sicom
