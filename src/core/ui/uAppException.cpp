#include "core/ui/uAppException.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/ui/QtDialogs.h"
#include "core/ui/TrataErros.h"

#include <QCoreApplication>

namespace sicom {

TfrmAppException* frmAppException = nullptr;

namespace {
bool emTratamento = false;

std::function<void()>& reconexao()
{
    static std::function<void()> reconectar;
    return reconectar;
}

// What the platform shows for an error nobody translates: the message, captioned with the
// application's title.
void mostrarErroPadrao(const QString& message)
{
    try {
        dialogs().Message(QCoreApplication::applicationName(), message, MessageIcon::Error);
    } catch (...) {
        // Nothing is left to report it with.
    }
}

QString mensagemDe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// Clears the re-entrance flag however the handler leaves.
class Tratando
{
public:
    Tratando() { emTratamento = true; }
    ~Tratando() { emTratamento = false; }
};
} // namespace

void TfrmAppException::AppException(QObject* /*sender*/, const std::exception& error)
{
    const TraducaoErro traducao = TraduzExcecao(error);
    for (const CaixaErro& caixa : traducao.caixas)
        dialogs().Message(caixa.caption, caixa.text, caixa.icon);
    if (traducao.reconectar && reconexao())
        reconexao()();
}

void verificaAppException()
{
    if (frmAppException)
        return;
    frmAppException = new TfrmAppException(QCoreApplication::instance());
    // Owned by the application; forget it if the application goes first.
    QObject::connect(frmAppException, &QObject::destroyed, [] { frmAppException = nullptr; });
}

bool AppExceptionInstalado()
{
    return frmAppException != nullptr;
}

void RemoverAppException()
{
    delete frmAppException;
    frmAppException = nullptr;
}

void InstalarAppExceptionNaConfiguracao()
{
    DefinirGanchoConfiguracao(verificaAppException);
}

void TratarExcecao(const std::exception& error)
{
    // An error raised while the handler is at work (a failed reconnection, say) goes to the
    // plain box, so the handler can never call itself in a loop.
    if (!frmAppException || emTratamento) {
        mostrarErroPadrao(mensagemDe(error));
        return;
    }
    Tratando tratando;
    try {
        frmAppException->AppException(nullptr, error);
    } catch (const std::exception& nested) {
        mostrarErroPadrao(mensagemDe(nested));
    } catch (...) {
        mostrarErroPadrao(QStringLiteral("Erro desconhecido."));
    }
}

void DefinirReconexao(std::function<void()> reconectar)
{
    reconexao() = std::move(reconectar);
}

bool ReabrirConexao(TConexao& conexao)
{
    conexao.Close();
    try {
        conexao.Open();
        return true;
    } catch (const std::exception& error) {
        // The box the main window shows when the connection fails at start-up.
        dialogs().Message(QCoreApplication::applicationName(),
            MensagemFalhaAbertura(conexao.Settings(), error), MessageIcon::Error);
        return false;
    }
}

TSicomApplication::TSicomApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    installDialogs(std::make_unique<QtDialogs>());
    InstalarAppExceptionNaConfiguracao();
}

bool ExecutarProtegido(const std::function<bool()>& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        TratarExcecao(error);
    } catch (...) {
        TratarExcecao(std::runtime_error("Erro desconhecido."));
    }
    return false;
}

void NaPrimeiraExibicao(bool& mostrada, const std::function<void()>& abertura)
{
    if (mostrada)
        return;
    mostrada = true;
    ExecutarProtegido([&abertura] {
        abertura();
        return true;
    });
}

bool TSicomApplication::notify(QObject* receiver, QEvent* event)
{
    return ExecutarProtegido([&] { return QApplication::notify(receiver, event); });
}

} // namespace sicom
