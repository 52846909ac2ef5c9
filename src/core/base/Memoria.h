#pragma once

namespace sicom {

// Whether the allocator gives freed pages back to the system by itself, from a thread of its
// own: then nothing needs to ask for it between the files of a run.
bool MemoriaDevolvidaPeloAlocador();

// Gives the allocator's free pages back to the system now. One call may take tens of
// milliseconds after a large file: the caller lets the window repaint around it.
void DevolverMemoriaLivre();

} // namespace sicom
