#include "settings/TipoOrgao.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Funcoes.h"

#include <QFileInfo>
#include <QLockFile>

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
    static const QList<TipoOrgaoTce> tipos {
        { 1, QStringLiteral("01 - PODER EXECUTIVO"), QStringLiteral("PODER EXECUTIVO") },
        { 2, QStringLiteral("02 - PODER LEGISLATIVO"), QStringLiteral("PODER LEGISLATIVO") },
        { 3, QStringLiteral("03 - FUNDEF/FUNDEB"), QStringLiteral("FUNDEF / FUNDEB") },
        { 4, QStringLiteral("04 - ADM. DIRETA - FUNDO ESPECIAL"), QStringLiteral("ADM.DIRETA - FUNDO ESPECIAL") },
        { 5, QStringLiteral("05 - ADM. INDIRETA - AUTARQUIA"), QStringLiteral("ADM.INDIRETA - AUTARQUIA") },
        { 6, QStringLiteral("06 - ADM. INDIRETA - FUNDAÇÃO"), QStringLiteral("ADM.INDIRETA - FUNDAÇÃO") },
        { 7, QStringLiteral("07 - EMPRESA PÚBLICA"), QStringLiteral("EMPRESA PÚBLICA") },
        { 8, QStringLiteral("08 - SOCIEDADE DE ECONOMIA MISTA"), QStringLiteral("SOCIEDADE DE ECONOMIA MISTA") },
        { 9, QStringLiteral("09 - RPPS (REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)"),
            QStringLiteral("RPPS(REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)") },
        { 10, QStringLiteral("10 - FMS - FUNDO MUNICIPAL DE SAÚDE"), QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE") },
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
    return QString();
}

int IndiceComboTipoOrgao(int codigo)
{
    const QList<TipoOrgaoTce>& tipos = TiposOrgaoTce();
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i].codigo == codigo)
            return i;
    return -1;
}

QString CodigoDaEntrada(const QString& entrada)
{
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
    dados.ClearFields();
    dados.AddField(kCodMunicipio, FieldType::Integer);
    dados.AddField(kMunicipio, FieldType::String, 100);
    dados.AddField(kCodOrgao, FieldType::Integer);
    dados.AddField(kOrgao, FieldType::String, 250);
    dados.AddField(kCodTipoOrgao, FieldType::Integer);
    dados.AddField(kTipoOrgao, FieldType::String, 250);
}

QString Caminho(const QString& pastaDados)
{
    return LocalizarArquivoSemCaixa(pastaDados, Nome);
}

bool Existe(const QString& pastaDados)
{
    return QFileInfo::exists(Caminho(pastaDados));
}

void Carregar(ClientDataSet& dados, const QString& pastaDados)
{
    ClientDataSet arquivo(QStringLiteral("TIPO_ORGAO"));
    arquivo.LoadFromFile(Caminho(pastaDados));
    DefinirCampos(dados);
    dados.CreateDataSet();
    // A packet without fields (an empty file written by hand) holds no organ.
    if (arquivo.FieldCount() > 0) {
        for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
            dados.AppendRecord({ Numero(arquivo.FieldByName(kCodMunicipio)),
                arquivo.FieldByName(kMunicipio).AsString(), Numero(arquivo.FieldByName(kCodOrgao)),
                arquivo.FieldByName(kOrgao).AsString(), Numero(arquivo.FieldByName(kCodTipoOrgao)),
                arquivo.FieldByName(kTipoOrgao).AsString() });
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
    QLockFile trava(caminho + QStringLiteral(".LCK"));
    // A lock that cannot even be made (a folder gone) leaves the writing to say why.
    if (!trava.tryLock(kEsperaTravaMs) && trava.error() == QLockFile::LockFailedError)
        throw DataSetError(QStringLiteral("O arquivo %1 está em uso por outra estação. "
                                          "Tente gravar novamente em alguns instantes.")
                               .arg(caminho));
    if (!QFileInfo::exists(caminho)) {
        Escrever(dados, caminho);
        return;
    }
    // What is on disk now, with the organs other workstations saved since this one read it; this
    // one's own changes go over it, organ by organ.
    ClientDataSet disco(QStringLiteral("TIPO_ORGAO"));
    Carregar(disco, pastaDados);
    const int codigo = dados.FieldIndex(kCodOrgao);
    for (const ClientDataSet::Change& mudanca : dados.PendingChanges()) {
        const ClientDataSet::Row& chave
            = mudanca.status == RowStatus::Inserted ? mudanca.newValues : mudanca.oldValues;
        const bool existe = disco.Locate(kCodOrgao, chave.value(codigo));
        if (mudanca.status == RowStatus::Deleted) {
            if (existe)
                disco.Delete();
            continue;
        }
        if (existe)
            disco.Edit();
        else
            disco.Append();
        for (int i = 0; i < disco.FieldCount() && i < mudanca.newValues.size(); ++i)
            disco.Fields(i).SetValue(mudanca.newValues[i]);
        disco.Post();
    }
    disco.MergeChangeLog();
    disco.SaveToFile(caminho);

    // The window goes on with the file as it now stands, on the organ it was on.
    const QVariant atual = dados.IsEmpty() ? QVariant() : dados.FieldByName(kCodOrgao).Value();
    QList<QVariantList> linhas;
    for (disco.First(); !disco.Eof(); disco.Next()) {
        QVariantList linha;
        for (int i = 0; i < disco.FieldCount(); ++i)
            linha << disco.Fields(i).Value();
        linhas << linha;
    }
    dados.EmptyDataSet();
    for (const QVariantList& linha : linhas)
        dados.AppendRecord(linha);
    dados.MergeChangeLog();
    if (!atual.isValid() || !dados.Locate(kCodOrgao, atual))
        dados.First();
}

void CarregarListaTce(ClientDataSet& lista, const QString& pastaTabelas)
{
    lista.LoadFromFile(LocalizarArquivoSemCaixa(pastaTabelas, NomeListaTce));
}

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

Preparo Preparar(ClientDataSet& dados, const QString& pastaDados, const QString& pastaTabelas, int codMunicipio)
{
    Preparo preparo;
    if (Existe(pastaDados)) {
        Carregar(dados, pastaDados);
    } else {
        DefinirCampos(dados);
        dados.CreateDataSet();
        Escrever(dados, Caminho(pastaDados));
        preparo.criado = true;
    }

    dados.SetFiltered(false);
    for (dados.First(); !dados.Eof(); dados.Next())
        if (dados.FieldByName(kCodMunicipio).AsInteger() != codMunicipio) {
            dados.EmptyDataSet();
            preparo.esvaziado = true;
            break;
        }

    if (dados.IsEmpty()) {
        ClientDataSet lista(QStringLiteral("MS_municipio_orgaos"));
        CarregarListaTce(lista, pastaTabelas);
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (Numero(lista.FieldByName(kCodMunicipio)).toInt() != codMunicipio)
                continue;
            const QVariant tipo = Numero(lista.FieldByName(kCodTipoOrgao));
            dados.AppendRecord({ codMunicipio, lista.FieldByName(kMunicipio).AsString(),
                Numero(lista.FieldByName(kCodOrgao)), lista.FieldByName(QStringLiteral("Tipo")).AsString(), tipo,
                AchaTipoOrgao(StrZero(tipo.toString(), 2)) });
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
    ClientDataSet arquivo;
    Carregar(arquivo, pastaDados);
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next())
        if (!arquivo.FieldByName(kCodOrgao).IsNull() && arquivo.FieldByName(kCodOrgao).AsInteger() == codOrgao)
            return true;
    return false;
}

} // namespace ArquivoTipoOrgao

} // namespace sicom
