/*
 * Keeps the generation's error log in CdsLog and the counters it drives in the shared
 * EstadoGeracao, telling the observer of each new row and of each change to the two counter
 * labels. Recriar must run before Log, as the constructor does it; calling it again empties the
 * rows together with the duplicate keys and checked fields, so that all three always describe the
 * same rows. Log reads and then clears the state's Advertencia flag, so a caller sets it just
 * before the one entry it marks as a warning.
 */
#include "generation/LogGeracao.h"

#include "core/base/Relogio.h"
#include "core/data/RemessaDoLog.h"
#include "generation/EstadoGeracao.h"
#include "generation/IGeracaoObserver.h"

#include <QDate>
#include <QTime>

namespace sicom {

// The observer is held as a reference to the caller's pointer, so an observer set or cleared later
// is the one that gets notified.
LogGeracao::LogGeracao(EstadoGeracao& estado, IGeracaoObserver*& observador)
    : m_estado(estado)
    , m_observador(observador)
{
    Recriar();
}

void LogGeracao::Recriar()
{
    CdsLog.ClearFields();
    // Width 11 is the length of "ADVERTENCIA", the longer of the two statuses Log writes.
    CdsLog.AddField(QStringLiteral("STATUS"), FieldType::String, 11);
    CdsLog.AddField(QStringLiteral("TIPOARQUIVO"), FieldType::String, TamanhoRotulo);
    CdsLog.AddField(QStringLiteral("ARQUIVO"), FieldType::String, TamanhoRotulo);
    CdsLog.AddField(QStringLiteral("REGISTRO"), FieldType::Integer);
    CdsLog.AddField(QStringLiteral("DESCRICAO"), FieldType::String, TamanhoTexto);
    CdsLog.AddField(QStringLiteral("RESOLVER"), FieldType::String, TamanhoTexto);
    CdsLog.AddField(QStringLiteral("DATA"), FieldType::Date);
    CdsLog.AddField(QStringLiteral("HORA"), FieldType::Time);
    CdsLog.CreateDataSet();
    CdsLog.SetLogChanges(false);
    m_chaves.clear();
    m_camposNomeados.clear();
}

QString LogGeracao::Chave(
    const QString& status, const QString& arquivo, const QString& campo, const QString& descricao)
{
    // The parts are joined with a control character so that different splits of the same text
    // ("ab"+"c" and "a"+"bc") give different keys.
    return status + QChar(0x1F) + arquivo + QChar(0x1F) + campo + QChar(0x1F) + descricao;
}

void LogGeracao::Log(const QString& arquivo, const QString& campo, const QString& descricao,
    const QString& resolver, int registro, bool verificacao)
{
    const bool advertencia = m_estado.Advertencia;
    const QString status = advertencia ? QStringLiteral("ADVERTENCIA") : QStringLiteral("ERRO");
    m_estado.TipoERRO = status;

    // Stored values are cut to the field sizes; duplicates are judged on what is stored.
    const QString arquivoGravado = arquivo.left(TamanhoRotulo);
    const QString campoGravado = campo.left(TamanhoRotulo);
    const QString descricaoGravada = descricao.left(TamanhoTexto);
    const QString chave = Chave(status, arquivoGravado, campoGravado, descricaoGravada);

    if (m_chaves.contains(chave)) {
        ++m_estado.ErroIgnorado;
        m_textoErroIgnorado = QString::number(m_estado.ErroIgnorado)
            + (m_estado.ErroIgnorado > 1 ? QStringLiteral(" Erros Ignorados Duplicados.")
                                         : QStringLiteral(" Erro Ignorados Duplicados."));
        AvisarRotulos();
    } else {
        // Warnings are entered but leave ErrosGeral, QtdErros and the error label unchanged.
        if (!advertencia) {
            ++m_estado.ErrosGeral;
            ++m_estado.QtdErros;
            m_textoContaErros = QString::number(m_estado.ErrosGeral)
                + (m_estado.ErrosGeral > 1 ? QStringLiteral(" Erros Encontrados.")
                                           : QStringLiteral(" Erro Encontrado."));
            AvisarRotulos();
        }
        m_chaves.insert(chave);
        if (!advertencia && verificacao)
            m_camposNomeados.insert(arquivoGravado + QChar(0x1F) + campoGravado);
        const QDateTime agora = Agora();
        // HORA keeps whole seconds only; DATA and HORA both come from the one Agora() reading.
        CdsLog.AppendRecord(
            { status, arquivoGravado, campoGravado, registro, descricaoGravada, resolver.left(TamanhoTexto),
                agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()) });
        if (m_observador)
            m_observador->EntradaLogAdicionada(CdsLog.RecordCount() - 1);
    }
    // Repainting is allowed after every call, whether the entry was a duplicate or not.
    if (m_observador)
        m_observador->PermitirRepintura();
    m_estado.Advertencia = false;
}

bool LogGeracao::CampoVerificado(const QString& arquivo, const QString& campo) const
{
    return m_camposNomeados.contains(arquivo.left(TamanhoRotulo) + QChar(0x1F) + campo.left(TamanhoRotulo));
}

void LogGeracao::Salvar(const QString& caminho)
{
    CdsLog.ClearPacketParams();
    CdsLog.SetPacketParam(
        RemessaDoLog::Anexo, m_estado.TipoAnexo == Anexo::I ? QStringLiteral("I") : QStringLiteral("II"));
    CdsLog.SetPacketParam(RemessaDoLog::Entidade, m_estado.CodENTIDADE);
    CdsLog.SetPacketParam(RemessaDoLog::NomeEntidade, m_estado.LOGNOMEEMP);
    CdsLog.SetPacketParam(RemessaDoLog::Exercicio, m_estado.Exerc);
    CdsLog.SetPacketParam(RemessaDoLog::Mes, m_estado.TipoAnexo == Anexo::I ? QString() : m_estado.Mes);
    CdsLog.SaveToFile(caminho);
}

void LogGeracao::ReiniciarRotulos()
{
    m_textoContaErros = QStringLiteral("...");
    m_textoErroIgnorado = QStringLiteral("...");
    AvisarRotulos();
}

void LogGeracao::AvisarRotulos()
{
    if (m_observador)
        m_observador->ContadoresLogAlterados(m_textoContaErros, m_textoErroIgnorado);
}

} // namespace sicom
