#pragma once

// The program's start and end, apart from main() so that the test of the linked program runs the
// same start-up over the same libraries, linked the same way, as the program `sicom` does.

#include <memory>

namespace sicom {

class TDM;
class TDMImg;
class TFrmPrincipalKelt_Sicom;

// What the program sets on the application object before anything else: its name, Qt's texts in
// Portuguese and the report fonts.
void PrepararAplicacao();

// The program's session: the shared data module (connected to nothing until the main window's
// first show), the image lists, every window, report and file routine registered, the checks and
// adjustments installed, and the main window, not yet shown. Its end undoes it in reverse order.
class InstalacaoEsperaBanco;

class SessaoPrograma
{
public:
    SessaoPrograma();
    ~SessaoPrograma();
    SessaoPrograma(const SessaoPrograma&) = delete;
    SessaoPrograma& operator=(const SessaoPrograma&) = delete;

    TFrmPrincipalKelt_Sicom& Principal() const { return *m_principal; }

private:
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMImg> m_imagens;
    std::unique_ptr<TFrmPrincipalKelt_Sicom> m_principal;
    std::unique_ptr<InstalacaoEsperaBanco> m_espera; // the box of every wait outside a run
};

} // namespace sicom
