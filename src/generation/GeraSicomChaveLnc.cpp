#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Funcoes.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "generation/TabelaTrailers.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <stdexcept>

namespace sicom {

namespace {

constexpr int TamanhoChaveArquivo = 152;

// Rounds ten-thousandths to cents, halves away from zero.
qint64 centavos(qint64 dezMilesimos)
{
    return dezMilesimos >= 0 ? (dezMilesimos + 50) / 100 : -((-dezMilesimos + 50) / 100);
}

} // namespace

// ------------------------------------------------------------------------- key store

void TGeraSicom::DefinirCdsGerarLnc(ClientDataSet* cds)
{
    m_cdsGerarLnc = cds;
    m_indicesLnc.clear();
}

void TGeraSicom::RecriarChaveLnc()
{
    CdsChaveLnc.ClearFields();
    CdsChaveLnc.AddField(QStringLiteral("ChaveArquivo"), FieldType::String, TamanhoChaveArquivo);
    CdsChaveLnc.AddField(QStringLiteral("Sequencia"), FieldType::Integer);
    CdsChaveLnc.CreateDataSet();
    CdsChaveLnc.SetLogChanges(false);
    m_arquivoChaveLnc.reset(); // a store begun and not saved leaves no file
    m_primeiraChavePorSequencia.clear();
    // The journal lines may have been loaded again for this run.
    m_indicesLnc.clear();
}

const QVector<int>& TGeraSicom::LinhasLncPorValor(const QString& coluna, const QString& valor)
{
    static const QVector<int> nenhuma;
    ClientDataSet& diario = *m_cdsGerarLnc;
    const int campo = diario.FieldIndex(coluna);
    if (campo < 0)
        return nenhuma;
    const QString chaveColuna = coluna.toUpper();
    auto indice = m_indicesLnc.find(chaveColuna);
    if (indice == m_indicesLnc.end()) {
        // One pass over the month's journal lines per column; every later look-up is a hash hit.
        QHash<QString, QVector<int>> porValor;
        const FieldDef& def = diario.FieldDefs().at(campo);
        diario.SetFiltered(false);
        for (int i = 0; i < diario.RecordCount(); ++i)
            porValor[FormaComparavel(def, diario.VisibleRow(i).at(campo))].append(i);
        indice = m_indicesLnc.insert(chaveColuna, porValor);
    }
    const FieldDef& def = diario.FieldDefs().at(campo);
    const auto linhas = indice->constFind(FormaComparavel(def, valor));
    return linhas == indice->constEnd() ? nenhuma : *linhas;
}

void TGeraSicom::GravaLNC(const CriterioLnc& Criterio, const QString& VsArquivo, int VsTamanho)
{
    if (!m_cdsGerarLnc || !m_cdsGerarLnc->Active())
        return;
    if (!CdsChaveLnc.Active())
        RecriarChaveLnc();
    const QString chave = (VsArquivo + m_estado.VsLinha.left(qMax(0, VsTamanho))).left(TamanhoChaveArquivo);
    const int campoSequencia = m_cdsGerarLnc->FieldIndex(QStringLiteral("Sequencia"));
    if (campoSequencia < 0)
        throw DataSetError(QStringLiteral("Campo 'Sequencia' não encontrado nos lançamentos do diário."));
    const QVector<int> linhas = LinhasLncPorValor(Criterio.Coluna, Criterio.Valor);
    for (int i : linhas) {
        const ClientDataSet::Row& linha = m_cdsGerarLnc->VisibleRow(i);
        if (Criterio.Condicao && !Criterio.Condicao(*m_cdsGerarLnc, linha))
            continue;
        const int sequencia = linha.at(campoSequencia).toInt();
        CdsChaveLnc.AppendRecord({ chave, sequencia });
        if (!m_primeiraChavePorSequencia.contains(sequencia))
            m_primeiraChavePorSequencia.insert(
                sequencia, CdsChaveLnc.VisibleValue(CdsChaveLnc.RecordCount() - 1, 0).toString());
        if (CdsChaveLnc.RecordCount() >= m_blocoChaveLnc)
            DescarregarChaveLnc();
    }
}

void TGeraSicom::DescarregarChaveLnc()
{
    if (!m_arquivoChaveLnc)
        m_arquivoChaveLnc = std::make_unique<PacketFileWriter>(
            CaminhoArquivoAuxiliar(NomeChaveLnc), CdsChaveLnc.FieldDefs());
    for (int i = 0; i < CdsChaveLnc.RecordCount(); ++i) {
        m_arquivoChaveLnc->Append(CdsChaveLnc.VisibleRow(i));
        // The last block is written when the store is saved, after LNC: the window repaints.
        if ((i & 0x3FFF) == 0x3FFF)
            Repintar();
    }
    CdsChaveLnc.EmptyDataSet();
}

void TGeraSicom::GravaLNC(const CriterioLnc& Criterio)
{
    const std::optional<RegistroChaveLnc> registro
        = RegistroChaveLncDoArquivo(CodigoDoArquivo(m_estado.NomeARQ));
    if (!registro)
        throw std::invalid_argument(QStringLiteral("O arquivo %1 não registra chaves de lançamento.")
                                        .arg(m_estado.NomeARQ)
                                        .toStdString());
    GravaLNC(Criterio, registro->Codigo, registro->Tamanho);
}

QString TGeraSicom::Obter_Chave_Arquivo(const QString& VsSequencia) const
{
    bool ok = false;
    const int sequencia = VsSequencia.trimmed().toInt(&ok);
    const auto linha
        = ok ? m_primeiraChavePorSequencia.constFind(sequencia) : m_primeiraChavePorSequencia.constEnd();
    if (linha == m_primeiraChavePorSequencia.constEnd() || !CdsChaveLnc.Active())
        return QStringLiteral("00");
    return Empty(*linha) ? QStringLiteral("00") : *linha;
}

void TGeraSicom::SalvarChaveLnc()
{
    if (CdsChaveLnc.Active()) {
        DescarregarChaveLnc();
        m_arquivoChaveLnc->Commit();
    }
    m_arquivoChaveLnc.reset();
    CdsChaveLnc.Close();
    m_primeiraChavePorSequencia.clear();
}

// ------------------------------------------------------------------------- funding-source comparison

const QStringList& TGeraSicom::ColunasComparativoFR()
{
    static const QStringList colunas { QStringLiteral("CTB"), QStringLiteral("AEX"), QStringLiteral("AOP"),
        QStringLiteral("ARE"), QStringLiteral("EXT"), QStringLiteral("REC"), QStringLiteral("TFR"),
        QStringLiteral("TRB"), QStringLiteral("OPS") };
    return colunas;
}

QString TGeraSicom::CaminhoComparativoFR() const
{
    return QDir(m_estado.PastaSaida).filePath(NomeComparativoFR);
}

void TGeraSicom::CriarARQ_FR_Comparativo()
{
    if (!m_estado.CheckBoxTXT)
        return;
    QFile::remove(CaminhoComparativoFR());
    CdsFR.ClearFields();
    CdsFR.AddField(QStringLiteral("BANCO"), FieldType::String, 3);
    CdsFR.AddField(QStringLiteral("AGENCIA"), FieldType::String, 4);
    CdsFR.AddField(QStringLiteral("CONTA"), FieldType::String, 12);
    CdsFR.AddField(QStringLiteral("DIGVERIF"), FieldType::String, 1);
    CdsFR.AddField(QStringLiteral("TIPOCONTA"), FieldType::String, 2);
    CdsFR.AddField(QStringLiteral("TIPO"), FieldType::String, 3);
    CdsFR.AddField(QStringLiteral("FONTERECURSO"), FieldType::String, 6);
    for (const QString& coluna : ColunasComparativoFR())
        CdsFR.AddField(CurrencyField(coluna));
    CdsFR.AddField(QStringLiteral("ERRO"), FieldType::String, 4);
    CdsFR.CreateDataSet();
    CdsFR.SaveToFile(CaminhoComparativoFR());
    CdsFR.EmptyDataSet();
    m_comparativoAlterado = false;
}

void TGeraSicom::GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta,
    const QString& DV, const QString& TC, const QString& FR, const QString& TIPO, const QString& Registro,
    double ValorSoma)
{
    if (!m_estado.CheckBoxTXT || !CdsFR.Active())
        return;
    const int coluna = ColunasComparativoFR().indexOf(Registro.toUpper());
    if (coluna < 0)
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado.").arg(Registro));

    CdsFR.SetFiltered(false);
    if (CdsFR.Locate(QStringLiteral("BANCO;AGENCIA;CONTA;DIGVERIF;TIPOCONTA;FONTERECURSO;TIPO"),
            { Banco, Agencia, Conta, DV, TC, FR, TIPO }))
        CdsFR.Edit();
    else
        CdsFR.Append();
    const char* const nomes[]
        = { "BANCO", "AGENCIA", "CONTA", "DIGVERIF", "TIPOCONTA", "FONTERECURSO", "TIPO" };
    const QStringList valores { Banco, Agencia, Conta, DV, TC, FR, TIPO };
    for (int i = 0; i < 7; ++i)
        CdsFR.FieldByName(QLatin1String(nomes[i])).SetAsString(valores.at(i));

    // Currency arithmetic: the columns hold ten-thousandths, exactly.
    Field campo = CdsFR.FieldByName(ColunasComparativoFR().at(coluna));
    campo.SetAsScaled(campo.RawValue().toLongLong() + std::llround(ValorSoma * 10000.0));

    const auto valor
        = [&](const char* nome) { return CdsFR.FieldByName(QLatin1String(nome)).RawValue().toLongLong(); };
    const qint64 soma = valor("REC") + valor("ARE") + valor("EXT") + valor("AEX") + valor("TRB")
        + valor("TFR") + (TIPO == QLatin1String("SAI") ? valor("OPS") : valor("AOP"));
    CdsFR.FieldByName(QStringLiteral("ERRO"))
        .SetAsString(centavos(valor("CTB")) != centavos(soma) ? QStringLiteral("ERRO") : QString());
    CdsFR.Post();
    CdsFR.MergeChangeLog();
    m_comparativoAlterado = true;
}

void TGeraSicom::SalvarComparativoFR()
{
    if (!m_comparativoAlterado || !CdsFR.Active())
        return;
    CdsFR.SaveToFile(CaminhoComparativoFR());
    m_comparativoAlterado = false;
}

} // namespace sicom
