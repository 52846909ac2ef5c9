#pragma once

// What the monthly-account annexes share: the choices they read from the catalogue, the scope
// condition of their statements, and one layout for every annex (A4 landscape: entity, title,
// period and group in the page header, captioned columns, shaded rows, totals, signatures and
// the page footer). An annex is a definition (title, columns, totals, its rows); the single-row
// forms are laid out as short lists of label and value.

#include "core/base/Dialogs.h"
#include "reports/MolduraRelatorio.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace sicom {

class TFrmAnexos;
struct PedidoAnexo;

// The choices of one print, as the catalogue publishes them.
struct ParametrosAnexo
{
    int escopo = 0; // TFrmAnexos::Escopo: 0 consolidated, 1 entity, 2 group
    QString empresa; // the entity code as typed
    QString grupo; // the group code as typed
    QString nomeGrupo; // the group's description (the report's group line)
    int mes = 1;
    int ano = 2017;
    QString dataAssinatura;
    Assinaturas assinaturas;
    bool dataRodape = false; // print date in the page footer

    QDate Inicio() const { return QDate(ano, mes, 1); }
    QDate Fim() const { return QDate(ano, mes, Inicio().daysInMonth()); }
    QString MesTexto() const { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }
    QString AnoTexto() const { return QString::number(ano); }
    int Entidade() const; // the typed code as a number (0012 is 12); 0 outside scope 1
    int Grupo() const;
    // The values bound to SICOM_ESCOPO_ANEXO (see ValoresEscopo).
    QVariantList ValoresEscopo() const;
    // The month's first and last days, then the scope's values (statements by date).
    QVariantList ValoresDatas() const { return QVariantList { Inicio(), Fim() } + ValoresEscopo(); }
    // The month ("03") and the year ("2017") as typed in the keyed-in tables, then the scope's values.
    QVariantList ValoresMes() const { return QVariantList { MesTexto(), AnoTexto() } + ValoresEscopo(); }
    // "MÊS/ANO: JANEIRO DE 2017".
    QString Periodo() const;
};

ParametrosAnexo ParametrosDoCatalogo(const TFrmAnexos& catalogo);

// "Relatório sem Informação!" and where to type the annex's data in.
extern const QString kSemInformacaoDigitacao;
// The same for the per-diem annex, which reads the liquidation's per-diem data.
extern const QString kSemInformacaoDiarias;

struct ColunaAnexo
{
    ColunaAnexo(QString titulo, QString campo, double largura = 20, QString mascara = QString(),
        bool total = false, bool memo = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
        : titulo(std::move(titulo))
        , campo(std::move(campo))
        , largura(largura)
        , mascara(std::move(mascara))
        , total(total)
        , memo(memo)
        , alinhamento(alinhamento)
    {
    }

    QString titulo;
    QString campo;
    double largura = 20; // mm
    QString mascara; // numbers
    bool total = false; // summed in the totals line (and in the group's)
    bool memo = false; // long text: wraps and lets the row grow
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

// A heading over several columns ("PATRONAL" over columns 1 to 4); headings of a higher level sit
// under those of level 0.
struct FaixaAnexo
{
    QString titulo;
    int primeira = 0;
    int ultima = 0;
    int nivel = 0;
};

struct DefinicaoAnexo
{
    enum class Sombra { Nenhuma, BrancoPrimeiro, VerdePrimeiro };

    QString classe; // the catalogue's class name
    QString titulo;
    QString titulo2;
    std::vector<ColunaAnexo> colunas;
    std::vector<FaixaAnexo> faixas;
    Sombra sombra = Sombra::BrancoPrimeiro;
    QString rotuloTotal = QStringLiteral("Total:"); // empty: no totals line
    // Groups (each closed by its own totals): the field that breaks them, the header's text and
    // the footer's caption.
    QString campoGrupo;
    std::function<QString(const ReportContext&)> cabecalhoGrupo;
    QString rotuloTotalGrupo;
    // The message when there is nothing to print; empty: the report prints without rows.
    QString semDados;
    // The rows (one or a few set queries) and, for the one-row forms, when they count as empty.
    std::function<std::shared_ptr<TableRowSource>(const ParametrosAnexo&)> linhas;
    std::function<bool(const TableRowSource&)> vazio;
};

// What a print gives: the report, or the message that stops it.
struct ResultadoAnexo
{
    std::unique_ptr<Report> relatorio;
    QString aviso;
    QString tituloAviso;
    MessageIcon icone = MessageIcon::None;
};

// The annexes' code numbers ("#000000": a commitment's, a law's) and their column alignments.
inline const QString kMascaraNumeroAnexo = QStringLiteral("#000000");
constexpr Qt::Alignment kDireitaAnexo = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentroAnexo = Qt::AlignCenter;

// The annex money green of the alternate rows.
inline const QColor kVerdeDinheiro(192, 220, 192);

// Checks the scope, reads the rows and lays the annex out (no message shown).
ResultadoAnexo MontarAnexo(const DefinicaoAnexo& definicao, const ParametrosAnexo& parametros);
// The report layout alone, on given rows.
std::unique_ptr<Report> CriarRelatorioAnexo(const DefinicaoAnexo& definicao,
    const ParametrosAnexo& parametros, std::shared_ptr<const ReportRowSource> linhas);
// MontarAnexo, then its message or the preview.
void ImprimirAnexo(const DefinicaoAnexo& definicao, TFrmAnexos& catalogo);

// The rows of one statement, copied out of the dataset (exact numerics as double reais).
std::shared_ptr<TableRowSource> LerLinhas(const QString& sql, const QVariantList& valores);

// Every monthly-account annex built, by class name; null for another class.
const DefinicaoAnexo* DefinicaoPrestAnexo(const QString& classe);
QStringList ClassesPrestAnexos();
// The catalogue's print of one annex, by its roman numeral ("IV" for TFrmPrest_Anexo_IV).
std::function<void(const PedidoAnexo&)> ImpressaoPrestAnexo(const char* numeral);

// The definitions of each family (their own sources).
std::vector<DefinicaoAnexo> AnexosDigitados();
std::vector<DefinicaoAnexo> AnexosContabeis();
std::vector<DefinicaoAnexo> AnexosPatrimonio();

// The form of an asset's acquisition from its origin code, in any case ("o" is "COMODATO").
QString FormaAquisicao(const QString& origem);

} // namespace sicom
