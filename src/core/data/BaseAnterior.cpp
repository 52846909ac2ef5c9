/*
 * Works out the previous year's database path from the current connection's settings and opens a
 * second connection there, keeping a Portuguese message for the window when it cannot.
 */
#include "core/data/BaseAnterior.h"

#include <QRegularExpression>

namespace sicom {

QString AnoAnterior(const QString& ano)
{
    bool ok = false;
    const int valor = ano.trimmed().toInt(&ok);
    // A value of 1 or less, or a text that is not a number, gives empty, and then there is no
    // previous year.
    return ok && valor > 1 ? QString::number(valor - 1) : QString();
}

QString CaminhoBaseAnterior(const QString& caminho, const QString& ano)
{
    const QString anterior = AnoAnterior(ano);
    if (anterior.isEmpty())
        return QString();
    // The lookarounds leave "120170" alone, so with ano "2017" the path "ARQ2017/GORV2017.FDB"
    // becomes "ARQ2016/GORV2016.FDB".
    const QRegularExpression sozinho(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(ano.trimmed()));
    QString resultado = caminho;
    resultado.replace(sozinho, anterior);
    return resultado == caminho ? QString() : resultado;
}

BaseAnterior::BaseAnterior(TConexao& atual)
{
    // Opening runs the connection's BeforeConnect, so the settings are fetched before they are
    // copied.
    atual.Open();
    ConnectionSettings settings = atual.Settings();
    m_ano = AnoAnterior(settings.year);
    m_caminho = CaminhoBaseAnterior(settings.database, settings.year);
    settings.year = m_ano;
    settings.database = m_caminho;
    // The lambda holds its own copy, so every reopen uses these previous-year settings.
    m_conexao = std::make_unique<TConexao>([settings] { return settings; });
    const QString ano = m_ano.isEmpty() ? QStringLiteral("do exercício anterior") : m_ano;
    const QString inicio = QStringLiteral("Base de %1 não encontrada. \nErro: ").arg(ano);
    // The connection object still exists here, unopened, so Conexao() stays usable.
    if (m_caminho.isEmpty()) {
        m_mensagem = inicio + settings.database
            + QStringLiteral(
                "\n\nO caminho da base do exercício não traz o ano %1, então não há como saber onde "
                "está a base do ano anterior.")
                  .arg(atual.Settings().year);
        return;
    }
    try {
        m_conexao->Open();
        m_aberta = true;
    } catch (const std::exception& erro) {
        m_mensagem = inicio + m_caminho
            + QStringLiteral(
                "\n\nVerifique se a base do exercício anterior está nesse local, com o mesmo usuário e "
                "senha da base do exercício, e tente novamente.\n(%1)")
                  .arg(QString::fromUtf8(erro.what()));
    }
}

BaseAnterior::~BaseAnterior()
{
    try {
        m_conexao->Close();
    } catch (const std::exception&) {
        // The link is gone already; nothing was written through it.
    }
}

} // namespace sicom
