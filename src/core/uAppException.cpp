#include "core/uAppException.h"

#include "core/Dialogs.h"
#include "core/TrataErros.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace sicom {

TfrmAppException* frmAppException = nullptr;

namespace {
bool fimSolicitado = false;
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

void SolicitarFimDaAplicacao()
{
    fimSolicitado = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool FimDaAplicacaoSolicitado()
{
    return fimSolicitado;
}

void LimparFimDaAplicacao()
{
    fimSolicitado = false;
}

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

TSicomApplication::TSicomApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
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

bool TSicomApplication::notify(QObject* receiver, QEvent* event)
{
    return ExecutarProtegido([&] { return QApplication::notify(receiver, event); });
}

} // namespace sicom
