/*
 * Builds each record of a SICOM file field by field and writes it with a six-digit sequence number
 * appended. A Registro appends every field to one line, showing the formatter that line and the
 * record's origin while each field is formatted. Digit fields with no readable code go out blank
 * through SemValor. ArquivoEmGeracao opens the file when it is built, notes each written record's
 * base keys for the reconciliation, and discards a file still open when it is destroyed.
 * File-scope switches and counters serve a sweep that makes every code read as absent and counts
 * digit fields formatted outside the rule.
 */
#include "generation/ArquivoEmGeracao.h"

#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace sicom {

Registro::Registro(TGeraSicom& gera, const QString& tipoRegistro)
    : m_gera(gera)
    , m_linha(tipoRegistro)
{
    // Every field is appended to one string of the layout's width: no growing copies.
    m_linha.reserve(gera.LarguraEsperada().value_or(0));
}

namespace {

// Shared by every record: while true, Campo and both Codigo overloads treat any code as absent.
bool g_codigosComoSemValor = false;
// Inside NumeroOuZero or the rule's own blank: a field of digits formatted on purpose.
int g_digitosPermitidos = 0;
// Per file name, the digit fields formatted while no DigitosPermitidos was alive. It is cleared
// each time the switch is turned on, so it covers one sweep.
QHash<QString, int> g_digitosForaDaRegra;

// Raises the counter for its lifetime, so nested guards add up and the count returns to zero only
// when the outermost ends. Copying is deleted so no copy could lower the counter a second time.
struct DigitosPermitidos
{
    DigitosPermitidos() { ++g_digitosPermitidos; }
    ~DigitosPermitidos() { --g_digitosPermitidos; }
    DigitosPermitidos(const DigitosPermitidos&) = delete;
    DigitosPermitidos& operator=(const DigitosPermitidos&) = delete;
};

} // namespace

void CodigosComoSemValor(bool ligado)
{
    g_codigosComoSemValor = ligado;
    if (ligado)
        g_digitosForaDaRegra.clear();
}

void AnotarCampoDeDigitos(const QString& arquivo)
{
    // Counts only while the sweep is on and outside NumeroOuZero and SemValor, whose guards keep
    // g_digitosPermitidos above zero.
    if (g_codigosComoSemValor && g_digitosPermitidos == 0)
        ++g_digitosForaDaRegra[arquivo];
}

QHash<QString, int> DigitosForaDaRegra()
{
    return g_digitosForaDaRegra;
}

Registro& Registro::Campo(TipoCampo tipo, const QString& valor, int tamanho, const QString& rotulo)
{
    // A field of digits is never zero-filled from nothing: "0000" would be sent as a program,
    // organ or function the row does not have. A number the layout takes as zero says so through
    // NumeroOuZero.
    if (tipo == TipoCampo::N && (g_codigosComoSemValor || LerCodigo(valor).isEmpty()))
        return SemValor(tamanho, rotulo, {});
    return Formatado(tipo, valor, tamanho, rotulo);
}

Registro& Registro::NumeroOuZero(const QString& valor, int tamanho, const QString& rotulo)
{
    // The guard lives until Formatado returns, so the formatter's note of a digit field is not
    // counted for this deliberate one.
    const DigitosPermitidos permitido;
    return Formatado(TipoCampo::N, valor, tamanho, rotulo);
}

Registro& Registro::Formatado(TipoCampo tipo, const QString& valor, int tamanho, const QString& rotulo)
{
    // The formatter sees the line built so far, and the origin when one was set, for its log
    // entries. The guard clears both even if Ret throws, so a later field never reports this
    // record.
    m_gera.DefinirRegistroEmConstrucao(&m_linha, m_origem.Vazia() ? nullptr : &m_origem);
    const auto fim = qScopeGuard([this] { m_gera.DefinirRegistroEmConstrucao(nullptr); });
    m_linha += m_gera.Ret(tipo, valor, tamanho, rotulo);
    return *this;
}

Registro& Registro::SemValor(int tamanho, const QString& rotulo, const QStringList& colunas)
{
    // Unlabelled example: a 4-wide field after 10 characters of a line starting "10" is named
    // "Campo das colunas 11 a 14 do registro 10".
    const QString nome = !rotulo.isEmpty() ? rotulo
                                           : QStringLiteral("Campo das colunas %1 a %2 do registro %3")
                                                 .arg(m_linha.size() + 1)
                                                 .arg(m_linha.size() + qMax(0, tamanho))
                                                 .arg(m_linha.left(2));
    m_gera.DefinirRegistroEmConstrucao(&m_linha, m_origem.Vazia() ? nullptr : &m_origem);
    const auto fim = qScopeGuard([this] { m_gera.DefinirRegistroEmConstrucao(nullptr); });
    const DigitosPermitidos permitido; // the rule's blank, or the field a check already named
    m_linha += m_gera.CodigoSemValor(nome, tamanho, colunas);
    return *this;
}

Registro& Registro::Codigo(std::initializer_list<Field> colunas, int tamanho, const QString& rotulo)
{
    QString valor;
    QStringList vazias;
    // Every column is read even after an empty one, so each empty column is named in the log. The
    // joined value is used only when none was empty, so a short piece never shifts into its
    // neighbour's digits.
    for (const Field& coluna : colunas) {
        const QString lido = g_codigosComoSemValor ? QString() : LerCodigo(coluna.AsString());
        if (lido.isEmpty())
            vazias << coluna.FieldName();
        valor += lido;
    }
    if (vazias.isEmpty())
        return Formatado(TipoCampo::N, valor, tamanho, rotulo);
    return SemValor(tamanho, rotulo, vazias);
}

Registro& Registro::Codigo(const QString& valor, int tamanho, const QString& rotulo, const QString& colunas)
{
    const QString lido = g_codigosComoSemValor ? QString() : LerCodigo(valor);
    if (!lido.isEmpty())
        return Formatado(TipoCampo::N, lido, tamanho, rotulo);
    return SemValor(tamanho, rotulo, { colunas });
}

Registro& Registro::Origem(const OrigemCampos& origem)
{
    m_origem = origem;
    return *this;
}

Registro& Registro::Base(const QString& chave)
{
    m_chavesBase << chave;
    return *this;
}

Registro& Registro::Base(const QStringList& chaves)
{
    m_chavesBase << chaves;
    return *this;
}

Registro& Registro::Base(const QString& chave, double valor)
{
    return Base(QStringList { chave }, valor);
}

Registro& Registro::Base(const QStringList& chaves, double valor)
{
    m_chavesBase << chaves;
    // Amounts add up over calls: Base("a", 10) then Base("b", 5) reports keys a and b with 15.
    m_valorBase = m_valorBase.value_or(0) + valor;
    return *this;
}

Registro& Registro::BaseSemValor(const QStringList& chaves)
{
    m_chavesSemValor << chaves;
    return *this;
}

Registro& Registro::Brancos(int tamanho)
{
    m_linha += QString(qMax(0, tamanho), QLatin1Char(' '));
    return *this;
}

ArquivoEmGeracao::ArquivoEmGeracao(ContextoRotina& contexto, const QString& nomeArquivo)
    : m_contexto(contexto)
    , m_excecoesAoAbrir(std::uncaught_exceptions())
{
    Estado().NomeARQ = nomeArquivo;
    // This answer is what Gerar() returns; when it is false, the destructor and Fechar do nothing.
    m_aberto = Gera().Criar_Arquivo();
}

ArquivoEmGeracao::~ArquivoEmGeracao()
{
    // Fechar clears m_aberto, so a closed file is left as written.
    if (!m_aberto)
        return;
    // Leaving with an error in flight is the run's business (it discards and reports); leaving
    // quietly with the file open is a fault of the routine, which the run reports.
    if (std::uncaught_exceptions() == m_excecoesAoAbrir)
        Gera().ArquivoDeixadoAberto(Estado().Arq);
    Gera().DescartarArquivoAberto();
}

TGeraSicom& ArquivoEmGeracao::Gera() const
{
    return m_contexto.Gera();
}

EstadoGeracao& ArquivoEmGeracao::Estado() const
{
    return m_contexto.Estado();
}

void ArquivoEmGeracao::Etapa(const QString& descricaoRegistro)
{
    Estado().DescrREG = descricaoRegistro;
}

Registro ArquivoEmGeracao::Novo(const QString& tipoRegistro) const
{
    return Registro(Gera(), tipoRegistro);
}

void ArquivoEmGeracao::Gravar(const Registro& registro)
{
    // Keys the record named itself are noted with its amount. Otherwise the current row's key
    // column stands in.
    if (!registro.m_chavesBase.isEmpty())
        Gera().AnotarBase(registro.m_chavesBase, registro.m_valorBase);
    for (const QString& chave : registro.m_chavesSemValor)
        Gera().AnotarChaveBase(chave);
    // The column key is used only when the record named no key and the current row's key is not
    // NULL. Two columns are trimmed and joined with a dot: "12" and " 3" give "12.3".
    if (registro.m_chavesBase.isEmpty() && m_chaveBase && !m_chaveBase->IsNull())
        Gera().AnotarChaveBase(m_segundaChaveBase
                ? m_chaveBase->AsString().trimmed() + u'.' + m_segundaChaveBase->AsString().trimmed()
                : m_chaveBase->AsString());
    constexpr int digitos = 6;
    const int seq = Estado().Seq;
    // A sequence beyond six digits goes through the formatter as a number field, which logs it,
    // instead of the fast path.
    if (seq < 0 || seq > 999999) { // the formatter logs a number that does not fit
        Gera().GravaLinha(registro.Linha()
            + Gera().Ret(TipoCampo::N, QString::number(seq), digitos, QStringLiteral("Sequencial")));
        return;
    }
    // The line and its zero-filled sequence written once into a string of their width.
    const QString& corpo = registro.Linha();
    QString linha(corpo.size() + digitos, Qt::Uninitialized);
    QChar* fim = std::copy(corpo.cbegin(), corpo.cend(), linha.begin()) + digitos;
    // Fills the sequence from the end: seq 42 writes '2' and '4', then four zeros, giving
    // "000042".
    for (int resto = seq, i = 1; i <= digitos; ++i, resto /= 10)
        *(fim - i) = QLatin1Char(char('0' + resto % 10));
    Gera().GravaLinha(linha);
}

void ArquivoEmGeracao::Log(const QString& campo, const QString& descricao, const QString& resolver)
{
    Gera().Log(Estado().Arq, campo, descricao, resolver, Estado().Seq);
}

void ArquivoEmGeracao::Advertencia(const QString& campo, const QString& descricao, const QString& resolver)
{
    Estado().Advertencia = true;
    Log(campo, descricao, resolver);
}

void ArquivoEmGeracao::Log(
    const QString& campo, const QString& descricao, const OrigemCampos& origem, const QString& detalhe)
{
    Log(campo, TGeraSicom::DescricaoComOrigem(descricao, &origem),
        TGeraSicom::ResolverComOrigem(detalhe, &origem));
}

void ArquivoEmGeracao::Advertencia(
    const QString& campo, const QString& descricao, const OrigemCampos& origem, const QString& detalhe)
{
    Estado().Advertencia = true;
    Log(campo, descricao, origem, detalhe);
}

void ArquivoEmGeracao::DefinirTotal(int total)
{
    Gera().DefinirTotalParcial(total);
}

void ArquivoEmGeracao::Progresso()
{
    Gera().PassoParcial();
}

bool ArquivoEmGeracao::AbrirLinhas(Consulta& consulta, const QVariantList& parametros)
{
    consulta.Abrir(parametros);
    // The total is set before the empty check, so an empty query still shows its count of zero.
    DefinirTotal(consulta.Quantidade());
    if (!consulta.Vazia())
        return true;
    // An empty query closes the file through Fechar, so the destructor keeps it rather than
    // discarding it.
    Fechar();
    return false;
}

void ArquivoEmGeracao::Fechar()
{
    if (!m_aberto)
        return;
    Gera().Fechar_Arquivo();
    m_aberto = false;
}

int ArquivoEmGeracao::Linha() const
{
    // Estado().Seq is the sequence the next Gravar appends, and the line number Log reports.
    return Estado().Seq;
}

} // namespace sicom
