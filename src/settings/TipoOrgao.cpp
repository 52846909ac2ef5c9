/*
 * Holds two fixed code tables (TCE organ types and balance entity types) with lookups for combo
 * boxes. The ArquivoTipoOrgao namespace keeps a local file of a municipality's organs in a
 * ClientDataSet. Preparar loads or creates that file, empties it when a row belongs to another
 * municipality, and seeds it from the TCE list when empty. Gravar takes a lock, checks each
 * pending change against the file as it now stands, and writes only changed rows and fields. It
 * refuses with AlteradoEmOutraEstacao on a conflict and then reloads the dataset through
 * Recarregar. LinhaLida keeps every row in DefinirCampos' six-field order, so rows compare and
 * append by position.
 */
#include "settings/TipoOrgao.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Funcoes.h"
#include "core/base/GravacaoSegura.h"
#include "core/data/AlteradoEmOutraEstacao.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <algorithm>
#include <functional>
#include <optional>

namespace sicom {

namespace {

const QString kCodMunicipio = QStringLiteral("CodMunicipio");
const QString kMunicipio = QStringLiteral("Municipio");
const QString kCodOrgao = QStringLiteral("CodOrgao");
const QString kOrgao = QStringLiteral("Orgao");
const QString kCodTipoOrgao = QStringLiteral("CodTipoOrgao");
const QString kTipoOrgao = QStringLiteral("TipoOrgao");

// A whole number read from a field that a file may hold as text or as a number; null when blank.
QVariant Numero(Field campo)
{
    // Reading through AsString accepts a field typed as text or as a number. For example, " 12 "
    // gives 12, while "12a" and a blank both give null.
    const QString texto = campo.AsString().trimmed();
    if (texto.isEmpty())
        return QVariant();
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

} // namespace

const QList<TipoOrgaoTce>& TiposOrgaoTce()
{
    // Built once on first call and shared by every lookup below; it holds codes 1 to 14 and 99.
    static const QList<TipoOrgaoTce> tipos {
        { 1, QStringLiteral("01 - PODER EXECUTIVO"), QStringLiteral("PODER EXECUTIVO") },
        { 2, QStringLiteral("02 - PODER LEGISLATIVO"), QStringLiteral("PODER LEGISLATIVO") },
        { 3, QStringLiteral("03 - FUNDEF/FUNDEB"), QStringLiteral("FUNDEF / FUNDEB") },
        { 4, QStringLiteral("04 - ADM. DIRETA - FUNDO ESPECIAL"),
            QStringLiteral("ADM.DIRETA - FUNDO ESPECIAL") },
        { 5, QStringLiteral("05 - ADM. INDIRETA - AUTARQUIA"), QStringLiteral("ADM.INDIRETA - AUTARQUIA") },
        { 6, QStringLiteral("06 - ADM. INDIRETA - FUNDAÇÃO"), QStringLiteral("ADM.INDIRETA - FUNDAÇÃO") },
        { 7, QStringLiteral("07 - EMPRESA PÚBLICA"), QStringLiteral("EMPRESA PÚBLICA") },
        { 8, QStringLiteral("08 - SOCIEDADE DE ECONOMIA MISTA"),
            QStringLiteral("SOCIEDADE DE ECONOMIA MISTA") },
        { 9, QStringLiteral("09 - RPPS (REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)"),
            QStringLiteral("RPPS(REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)") },
        { 10, QStringLiteral("10 - FMS - FUNDO MUNICIPAL DE SAÚDE"),
            QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE") },
        { 11, QStringLiteral("11 - FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"),
            QStringLiteral("FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL") },
        { 12, QStringLiteral("12 - FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE"),
            QStringLiteral("FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE") },
        { 13, QStringLiteral("13 - FMH - FUNDO MUNICIPAL DE HABITAÇÃO"),
            QStringLiteral("FMH - FUNDO MUNICIPAL DE HABITAÇÃO") },
        { 14, QStringLiteral("14 - FME - FUNDO MUNICIPAL DE EDUCAÇÃO"),
            QStringLiteral("FME - FUNDO MUNICIPAL DE EDUCAÇÃO") },
        { 99, QStringLiteral("99 - SECRETARIA MUNICIPAL"), QStringLiteral("SECRETARIA MUNICIPAL") },
    };
    return tipos;
}

QStringList ItensComboTipoOrgao()
{
    // The items keep the table's order, so combo index i is TiposOrgaoTce()[i], which is what
    // IndiceComboTipoOrgao returns.
    QStringList itens;
    for (const TipoOrgaoTce& tipo : TiposOrgaoTce())
        itens << tipo.itemCombo;
    return itens;
}

QString AchaTipoOrgao(const QString& codigoDoisDigitos)
{
    for (const TipoOrgaoTce& tipo : TiposOrgaoTce())
        if (IntZero(tipo.codigo, 2) == codigoDoisDigitos)
            return tipo.descricao;
    // An empty string when no code in the table matches.
    return QString();
}

int IndiceComboTipoOrgao(int codigo)
{
    const QList<TipoOrgaoTce>& tipos = TiposOrgaoTce();
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i].codigo == codigo)
            return i;
    // Returns -1 for a code not in the table, such as 15.
    return -1;
}

QString CodigoDaEntrada(const QString& entrada)
{
    // Takes the text before the first " - " and passes it through AllTrim, so "05 - ADM. INDIRETA
    // - FUNDAÇÃO" gives "05". Text without a separator goes through AllTrim whole.
    const qsizetype separador = entrada.indexOf(QStringLiteral(" - "));
    return AllTrim(separador < 0 ? entrada : entrada.left(separador));
}

const QList<TipoEntidadeBalanco>& TiposEntidadeBalanco()
{
    static const QList<TipoEntidadeBalanco> tipos {
        { QStringLiteral("01"), QStringLiteral("AUTARQUIA") },
        { QStringLiteral("02"), QStringLiteral("CAMARA MUNICIPAL") },
        { QStringLiteral("03"), QStringLiteral("CONSORCIOS") },
        { QStringLiteral("04"), QStringLiteral("EMPRESA PUBLICA") },
        { QStringLiteral("05"), QStringLiteral("FUNDACAO") },
        { QStringLiteral("06"), QStringLiteral("FUNDEB") },
        { QStringLiteral("07"), QStringLiteral("FUNDO MUNICIPAL") },
        { QStringLiteral("08"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE") },
        { QStringLiteral("09"), QStringLiteral("PREFEITURA MUNICIPAL") },
        { QStringLiteral("10"), QStringLiteral("RPPS MUNICIPAL") },
        { QStringLiteral("11"), QStringLiteral("SECRETARIA DE MUNICIPIO") },
        { QStringLiteral("12"), QStringLiteral("SOCIEDADE DE ECONOMIA MISTA") },
        { QStringLiteral("13"), QStringLiteral("SEM MOVIMENTO") },
    };
    return tipos;
}

namespace ArquivoTipoOrgao {

void DefinirCampos(ClientDataSet& dados)
{
    // The six fields are always in this order. LinhaLida, Preparar's AppendRecord and Gravar's
    // position 2 for CodOrgao all depend on it.
    dados.ClearFields();
    dados.AddField(kCodMunicipio, FieldType::Integer);
    dados.AddField(kMunicipio, FieldType::String, 100);
    dados.AddField(kCodOrgao, FieldType::Integer);
    dados.AddField(kOrgao, FieldType::String, kLarguraTexto);
    dados.AddField(kCodTipoOrgao, FieldType::Integer);
    dados.AddField(kTipoOrgao, FieldType::String, kLarguraTexto);
}

QString Caminho(const QString& pastaDados)
{
    return LocalizarArquivoSemCaixa(pastaDados, Nome);
}

bool Existe(const QString& pastaDados)
{
    return QFileInfo::exists(Caminho(pastaDados));
}

namespace {

// A row of the file as this program reads it: codes as whole numbers, whatever the file's own
// field types; a field the file lacks reads as null.
QVariantList LinhaLida(ClientDataSet& arquivo)
{
    const auto campo = [&arquivo](const QString& nome) {
        // Gives nullopt for a field the file lacks. numero and texto call it twice per field, once
        // to test and once to read.
        return arquivo.FieldIndex(nome) < 0 ? std::nullopt : std::optional<Field>(arquivo.FieldByName(nome));
    };
    const auto numero = [&](const QString& nome) { return campo(nome) ? Numero(*campo(nome)) : QVariant(); };
    const auto texto = [&](const QString& nome) { return campo(nome) ? campo(nome)->AsString() : QString(); };
    return { numero(kCodMunicipio), texto(kMunicipio), numero(kCodOrgao), texto(kOrgao),
        numero(kCodTipoOrgao), texto(kTipoOrgao) };
}

// The dataset holds the file's rows as read, with no change pending; filter and fields stay.
void Recarregar(ClientDataSet& dados, ClientDataSet& arquivo)
{
    // Remembers the current organ's code so that the same organ is current again after the reload.
    const QVariant atual
        = dados.Active() && !dados.IsEmpty() ? dados.FieldByName(kCodOrgao).Value() : QVariant();
    QList<QVariantList> linhas;
    if (arquivo.FieldCount() > 0)
        for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
            linhas << LinhaLida(arquivo);
    // Any edit in progress is cancelled and the change log dropped before emptying. The rows
    // appended next are then merged, so Gravar will not see them as pending inserts.
    if (dados.State() != DataSetState::Browse)
        dados.Cancel();
    dados.CancelUpdates();
    dados.EmptyDataSet();
    for (const QVariantList& linha : std::as_const(linhas))
        dados.AppendRecord(linha);
    dados.MergeChangeLog();
    // When the organ is no longer in the file, or nothing was current, the first row becomes
    // current.
    if (!atual.isValid() || !dados.Locate(kCodOrgao, atual))
        dados.First();
}

bool MesmoValor(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal and a null never equals a value. Otherwise the values compare as text,
    // so 5 and "5" match; this matters because LinhaLida normalises codes while the dataset may
    // hold them as numbers.
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    return a.toString() == b.toString();
}

bool MesmaLinha(const QVariantList& a, const QVariantList& b)
{
    // Compares up to the longer list. Missing positions read as invalid QVariants, which
    // MesmoValor treats as null.
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (!MesmoValor(a.value(i), b.value(i)))
            return false;
    return true;
}

} // namespace

void Carregar(ClientDataSet& dados, const QString& pastaDados)
{
    ClientDataSet arquivo(QStringLiteral("TIPO_ORGAO"));
    // The file is read into its own dataset. dados is redefined with the program's fields, and the
    // rows are merged so nothing is left pending.
    arquivo.LoadFromFile(Caminho(pastaDados));
    DefinirCampos(dados);
    dados.CreateDataSet();
    // A packet without fields (an empty file written by hand) holds no organ.
    if (arquivo.FieldCount() > 0) {
        for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
            dados.AppendRecord(LinhaLida(arquivo));
    }
    dados.MergeChangeLog();
    dados.First();
}

namespace {

// Another workstation holds the lock only while it writes the file.
constexpr int kEsperaTravaMs = 5000;

// Every row of the dataset, whole: the file then holds exactly them.
void Escrever(ClientDataSet& dados, const QString& caminho)
{
    // The packet holds the rows' current values; the change log is accepted only after the
    // file is in place, so a failed write leaves the changes pending.
    dados.SaveToFile(caminho);
    dados.MergeChangeLog();
}

} // namespace

void Gravar(ClientDataSet& dados, const QString& pastaDados)
{
    const QString caminho = Caminho(pastaDados);
    // The lock file sits beside the data file. A refusal text from TravarParaGravar aborts before
    // anything is read, and the QLockFile destructor releases the lock on every exit, including
    // the throws below.
    QLockFile trava(caminho + QStringLiteral(".LCK"));
    if (const QString recusa = TravarParaGravar(trava, caminho, kEsperaTravaMs); !recusa.isEmpty())
        throw DataSetError(recusa);
    // With no file yet there is nothing to conflict with, so every row is written as it is.
    if (!QFileInfo::exists(caminho)) {
        Escrever(dados, caminho);
        return;
    }
    // The file as it stands now, with its own fields: other workstations may have saved organs
    // since this one read it. Only the organs this window changed are written, and only the
    // fields it changed; an organ changed elsewhere meanwhile refuses the whole save.
    ClientDataSet disco(QStringLiteral("TIPO_ORGAO"));
    disco.LoadFromFile(caminho);
    // A file without fields gets the program's own fields, so changed rows can still be appended
    // to it.
    if (disco.FieldCount() == 0) {
        DefinirCampos(disco);
        disco.CreateDataSet();
    }
    QHash<QString, int> linhaDoCodigo; // organ code -> row of the file (1-based)
    QList<QVariantList> lidas;
    for (disco.First(); !disco.Eof(); disco.Next()) {
        lidas << LinhaLida(disco);
        const QVariant codigo = lidas.last().value(2);
        // The first row holding a code wins when codes repeat. Rows with a null code are not
        // indexed, so changes to them are refused as deleted elsewhere.
        if (!codigo.isNull() && !linhaDoCodigo.contains(codigo.toString()))
            linhaDoCodigo.insert(codigo.toString(), disco.RecNo());
    }
    const int codigo = dados.FieldIndex(kCodOrgao);
    // recusar reloads the dataset from the file, which discards the window's pending changes, and
    // then throws. All checks run before any write, so a refusal leaves the file untouched.
    const auto recusar = [&](const QVariant& orgao, const QString& texto) {
        Recarregar(dados, disco);
        throw AlteradoEmOutraEstacao(texto.arg(orgao.toString()));
    };
    const QString alterado
        = QStringLiteral("O órgão %1 foi alterado em outra estação; confira e grave novamente.");
    const QString incluido
        = QStringLiteral("O órgão %1 foi incluído em outra estação; confira e grave novamente.");
    const QString excluido
        = QStringLiteral("O órgão %1 foi excluído em outra estação; confira e grave novamente.");
    const QList<ClientDataSet::Change> mudancas = dados.PendingChanges();
    QList<int> excluidas;
    for (const ClientDataSet::Change& mudanca : mudancas) {
        if (mudanca.status == RowStatus::Unmodified)
            continue;
        if (mudanca.status != RowStatus::Inserted) {
            const QVariant antigo = mudanca.oldValues.value(codigo);
            const int linha = linhaDoCodigo.value(antigo.toString(), 0);
            if (linha == 0) {
                // Gone from the file: deleting it again changes nothing, changing it would bring
                // back what the other workstation removed.
                if (mudanca.status == RowStatus::Deleted)
                    continue;
                recusar(antigo, excluido);
            }
            // Both lists follow DefinirCampos' order, so they compare field by field. A differing
            // value in any field, not only the code, means the row was changed elsewhere.
            if (!MesmaLinha(lidas[linha - 1], mudanca.oldValues))
                recusar(antigo, alterado);
            if (mudanca.status == RowStatus::Deleted)
                excluidas << linha;
        }
        if (mudanca.status == RowStatus::Deleted)
            continue;
        // A code this window gives (a new organ, or one whose code it changed) that another
        // workstation gave meanwhile.
        const QVariant novo = mudanca.newValues.value(codigo);
        // A new code is refused only when the file already has it. A code merely kept from the old
        // values is not checked again.
        const bool codigoNovo
            = mudanca.status == RowStatus::Inserted || !MesmoValor(novo, mudanca.oldValues.value(codigo));
        if (codigoNovo && linhaDoCodigo.contains(novo.toString()))
            recusar(novo, incluido);
    }

    // A second pass writes the changes, which is only reached when every change passed the checks
    // above.
    for (const ClientDataSet::Change& mudanca : mudancas) {
        if (mudanca.status == RowStatus::Deleted || mudanca.status == RowStatus::Unmodified)
            continue;
        if (mudanca.status == RowStatus::Inserted) {
            disco.Append();
        } else {
            // Edited rows are found by their old code, which the first pass proved is still in the
            // file.
            disco.SetRecNo(linhaDoCodigo.value(mudanca.oldValues.value(codigo).toString()));
            disco.Edit();
        }
        // Fields are matched by name, so a field the file lacks is skipped. Inserted rows write
        // every field; edited rows write only the fields whose value changed.
        for (int i = 0; i < dados.FieldCount() && i < mudanca.newValues.size(); ++i) {
            const int campo = disco.FieldIndex(dados.FieldDefs()[i].name);
            const bool mudou = mudanca.status == RowStatus::Inserted
                || !MesmoValor(mudanca.oldValues.value(i), mudanca.newValues.value(i));
            if (campo >= 0 && mudou)
                disco.Fields(campo).SetValue(mudanca.newValues[i]);
        }
        disco.Post();
    }
    // From the last row up, so that the rows still to delete keep their places.
    std::sort(excluidas.begin(), excluidas.end(), std::greater<int>());
    for (int linha : std::as_const(excluidas)) {
        disco.SetRecNo(linha);
        disco.Delete();
    }
    // Merged before saving, so the saved packet holds plain rows with no pending changes.
    disco.MergeChangeLog();
    disco.SaveToFile(caminho);

    // The window goes on with the file as it now stands, on the organ it was on.
    Recarregar(dados, disco);
}

void CarregarListaTce(ClientDataSet& lista, const QString& pastaTabelas)
{
    lista.LoadFromFile(LocalizarArquivoSemCaixa(pastaTabelas, NomeListaTce));
}

// Filtering is switched off so every row counts. An entry is added each time the code differs from
// the row before, so codes A, A, B, A give three entries.
QList<MunicipioTce> Municipios(ClientDataSet& lista)
{
    QList<MunicipioTce> municipios;
    lista.SetFiltered(false);
    QString anterior;
    bool primeiro = true;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const QString codigo = lista.FieldByName(kCodMunicipio).AsString().trimmed();
        if (primeiro || codigo != anterior)
            municipios.append({ codigo.toInt(), lista.FieldByName(kMunicipio).AsString().trimmed() });
        primeiro = false;
        anterior = codigo;
    }
    lista.First();
    return municipios;
}

Preparo Preparar(
    ClientDataSet& dados, const QString& pastaDados, const QString& pastaTabelas, int codMunicipio)
{
    Preparo preparo;
    // A missing file is created at once, empty, so the steps below always have a file to write to.
    if (Existe(pastaDados)) {
        Carregar(dados, pastaDados);
    } else {
        DefinirCampos(dados);
        dados.CreateDataSet();
        Escrever(dados, Caminho(pastaDados));
        preparo.criado = true;
    }

    dados.SetFiltered(false);
    // A single row of another municipality empties every row, not just that row.
    for (dados.First(); !dados.Eof(); dados.Next())
        if (dados.FieldByName(kCodMunicipio).AsInteger() != codMunicipio) {
            dados.EmptyDataSet();
            preparo.esvaziado = true;
            break;
        }

    // An empty dataset is seeded with the TCE list's rows of this municipality. The list's Tipo
    // text becomes Orgao, and the type's description comes from AchaTipoOrgao, which is empty for
    // an unknown code. The file is written even when no row was seeded.
    if (dados.IsEmpty()) {
        ClientDataSet lista(QStringLiteral("MS_municipio_orgaos"));
        CarregarListaTce(lista, pastaTabelas);
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (Numero(lista.FieldByName(kCodMunicipio)).toInt() != codMunicipio)
                continue;
            const QVariant tipo = Numero(lista.FieldByName(kCodTipoOrgao));
            dados.AppendRecord({ codMunicipio, lista.FieldByName(kMunicipio).AsString(),
                Numero(lista.FieldByName(kCodOrgao)), lista.FieldByName(QStringLiteral("Tipo")).AsString(),
                tipo, AchaTipoOrgao(StrZero(tipo.toString(), 2)) });
            ++preparo.semeados;
        }
        Escrever(dados, Caminho(pastaDados));
    } else if (preparo.esvaziado) {
        Escrever(dados, Caminho(pastaDados));
    }
    dados.First();
    return preparo;
}

bool CodigoOrgaoNoArquivo(const QString& pastaDados, int codOrgao)
{
    if (!Existe(pastaDados))
        return false;
    // Loads a separate dataset, so the caller's dataset and its pending changes are not touched.
    // Rows with a null code never match.
    ClientDataSet arquivo;
    Carregar(arquivo, pastaDados);
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
        if (!arquivo.FieldByName(kCodOrgao).IsNull()
            && arquivo.FieldByName(kCodOrgao).AsInteger() == codOrgao)
            return true;
    return false;
}

} // namespace ArquivoTipoOrgao

} // namespace sicom
