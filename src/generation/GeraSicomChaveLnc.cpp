/*
 * Keeps two stores for a generation run: the keys that tie journal sequences to auxiliary-file
 * records, and the funding-source comparison. GravaLNC appends a (key, sequence) row to
 * CdsChaveLnc for each journal line that matches a criterion, and writes full blocks to a packet
 * file. It also keeps, in memory, the first key seen for each sequence, so that
 * Obter_Chave_Arquivo can answer without reading that file. SalvarChaveLnc writes the last block,
 * commits the file and drops the index. The comparison adds amounts into currency columns per
 * account, source and type, marks rows whose CTB and sum disagree in cents, and is saved only
 * after a change.
 */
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
    // Integer division truncates, so 50 is added to the magnitude first: 12350 gives 124, 12349
    // gives 123, and -12350 gives -124.
    return dezMilesimos >= 0 ? (dezMilesimos + 50) / 100 : -((-dezMilesimos + 50) / 100);
}

} // namespace

// ------------------------------------------------------------------------- key store

void TGeraSicom::DefinirCdsGerarLnc(ClientDataSet* cds)
{
    // Only one journal source is active at a time: setting the dataset drops a built journal, so
    // DiarioDasChaves rebuilds it from this dataset.
    m_cdsGerarLnc = cds;
    m_diarioLnc.reset();
}

void TGeraSicom::DefinirDiarioLnc(std::unique_ptr<DiarioLnc> diario)
{
    // Clearing the dataset makes GravaLNC test this journal instead, and stops RecriarChaveLnc
    // from discarding it.
    m_cdsGerarLnc = nullptr;
    m_diarioLnc = std::move(diario);
}

void TGeraSicom::RecriarChaveLnc()
{
    // Rebuilds the store's layout from scratch: a key of TamanhoChaveArquivo characters and an
    // integer sequence.
    CdsChaveLnc.ClearFields();
    CdsChaveLnc.AddField(QStringLiteral("ChaveArquivo"), FieldType::String, TamanhoChaveArquivo);
    CdsChaveLnc.AddField(QStringLiteral("Sequencia"), FieldType::Integer);
    CdsChaveLnc.CreateDataSet();
    CdsChaveLnc.SetLogChanges(false);
    m_arquivoChaveLnc.reset(); // a store begun and not saved leaves no file
    // The in-memory index is cleared together with the store, so stale key offsets never point
    // into the new buffer.
    m_primeiraChavePorSequencia.clear();
    m_chavesLnc.clear();
    m_fimChaveLnc.clear();
    // A journal given as a dataset may have been loaded again for this run.
    if (m_cdsGerarLnc)
        m_diarioLnc.reset();
}

const DiarioLnc* TGeraSicom::DiarioDasChaves()
{
    // Builds the journal from the dataset at most once, and only while the dataset is open;
    // RecriarChaveLnc clears it so the next run reads the reloaded rows.
    if (!m_diarioLnc && m_cdsGerarLnc && m_cdsGerarLnc->Active())
        m_diarioLnc = std::make_unique<DiarioLnc>(DiarioLnc::DoConjunto(*m_cdsGerarLnc));
    return m_diarioLnc.get();
}

void TGeraSicom::GravaLNC(const CriterioLnc& Criterio, const QString& VsArquivo, int VsTamanho)
{
    // With a dataset the dataset must be open; without one, a journal must have been given. In
    // every other case nothing is recorded and no error is raised.
    if (m_cdsGerarLnc ? !m_cdsGerarLnc->Active() : !m_diarioLnc)
        return;
    // The store is rebuilt lazily, on the first call after SalvarChaveLnc closed it.
    if (!CdsChaveLnc.Active())
        RecriarChaveLnc();
    // The key is the file's code followed by the first VsTamanho characters of the current line,
    // cut to the field width. A negative size is treated as 0. For example, code "10" with size 3
    // and line "ABCDEF" gives "10ABC".
    const QString chave = (VsArquivo + m_estado.VsLinha.left(qMax(0, VsTamanho))).left(TamanhoChaveArquivo);
    // Not null here: the check above guarantees either an open dataset or a given journal.
    const DiarioLnc& diario = *DiarioDasChaves();
    if (!diario.TemSequencia())
        throw DataSetError(QStringLiteral("Campo 'Sequencia' não encontrado nos lançamentos do diário."));
    // m_chavesLnc holds all kept keys back to back, m_fimChaveLnc[i] holds the end offset of key
    // i, and m_primeiraChavePorSequencia maps a sequence to its key index. A call adds its key at
    // most once, and sequences already mapped keep the key of the earlier call.
    int indiceChave = -1; // the key is kept once, at the first sequence it is the first key of
    diario.ParaCadaLinha(Criterio.Coluna, Criterio.Valor, [&](int linha) {
        if (Criterio.Condicao && !Criterio.Condicao(diario, linha))
            return;
        const int sequencia = diario.Sequencia(linha);
        CdsChaveLnc.AppendRecord({ chave, sequencia });
        if (!m_primeiraChavePorSequencia.contains(sequencia)) {
            if (indiceChave < 0) {
                // As the store holds it (cut to the field's width).
                m_chavesLnc.append(
                    CdsChaveLnc.VisibleValue(CdsChaveLnc.RecordCount() - 1, 0).toString().toUtf8());
                indiceChave = int(m_fimChaveLnc.size());
                m_fimChaveLnc.push_back(m_chavesLnc.size());
            }
            m_primeiraChavePorSequencia.insert(sequencia, indiceChave);
        }
        // Flushing at m_blocoChaveLnc rows bounds the memory held by the store; the index keeps
        // every key.
        if (CdsChaveLnc.RecordCount() >= m_blocoChaveLnc)
            DescarregarChaveLnc();
    });
}

void TGeraSicom::DescarregarChaveLnc()
{
    // The file is opened on the first flush, which is why a store that is never flushed or saved
    // leaves no file.
    if (!m_arquivoChaveLnc)
        m_arquivoChaveLnc = std::make_unique<PacketFileWriter>(
            CaminhoArquivoAuxiliar(NomeChaveLnc), CdsChaveLnc.FieldDefs());
    for (int i = 0; i < CdsChaveLnc.RecordCount(); ++i) {
        m_arquivoChaveLnc->Append(CdsChaveLnc.VisibleRow(i));
        // The last block is written when the store is saved, after LNC: the window repaints.
        if ((i & 0x3FFF) == 0x3FFF)
            Repintar();
    }
    // The written rows are removed so the next block starts empty. Obter_Chave_Arquivo reads only
    // the in-memory index, not these rows.
    CdsChaveLnc.EmptyDataSet();
}

void TGeraSicom::GravaLNC(const CriterioLnc& Criterio)
{
    const std::optional<RegistroChaveLnc> registro
        = RegistroChaveLncDoArquivo(CodigoDoArquivo(m_estado.NomeARQ));
    // A file with no key registration is refused outright instead of writing keys with no code.
    if (!registro)
        throw std::invalid_argument(QStringLiteral("O arquivo %1 não registra chaves de lançamento.")
                                        .arg(m_estado.NomeARQ)
                                        .toStdString());
    GravaLNC(Criterio, registro->Codigo, registro->Tamanho);
}

QString TGeraSicom::Obter_Chave_Arquivo(const QString& VsSequencia) const
{
    bool ok = false;
    // A sequence is accepted with blanks around it. Text that is not an integer finds no entry.
    const int sequencia = VsSequencia.trimmed().toInt(&ok);
    const auto linha
        = ok ? m_primeiraChavePorSequencia.constFind(sequencia) : m_primeiraChavePorSequencia.constEnd();
    // "00" is the answer for an unknown sequence and for a closed store. An empty key also gives
    // "00".
    if (linha == m_primeiraChavePorSequencia.constEnd() || !CdsChaveLnc.Active())
        return QStringLiteral("00");
    // The key's start is the previous key's end, or 0 for the first key. For example, keys "AB"
    // and "CDE" give ends [2,5], so index 1 reads from offset 2 with length 3.
    const qsizetype inicio = *linha > 0 ? m_fimChaveLnc[std::size_t(*linha - 1)] : 0;
    const QString chave
        = QString::fromUtf8(m_chavesLnc.constData() + inicio, m_fimChaveLnc[std::size_t(*linha)] - inicio);
    return Empty(chave) ? QStringLiteral("00") : chave;
}

void TGeraSicom::SalvarChaveLnc()
{
    if (CdsChaveLnc.Active()) {
        // After a large month the last block and the store's sync to disk take tens of
        // milliseconds each (seconds on a busy disk or a share), on top of the LNC file's own
        // closing: the window repaints between, and during the sync.
        Repintar();
        // The writer exists after this call, so the Commit below always has a file.
        DescarregarChaveLnc();
        Repintar();
        m_arquivoChaveLnc->Commit([this] { Repintar(); });
        Repintar(); // freeing the month's claims below takes a while too
    }
    // These steps run even when the store was never opened, so a later run starts empty.
    m_arquivoChaveLnc.reset();
    CdsChaveLnc.Close();
    m_primeiraChavePorSequencia.clear();
    m_chavesLnc.clear();
    m_fimChaveLnc.clear();
}

// ------------------------------------------------------------------------- funding-source comparison

const QStringList& TGeraSicom::ColunasComparativoFR()
{
    // The order of this list gives the index that GravarARQ_FR_Comparativo resolves a Registro to;
    // each name is also a currency column.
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
    // The previous file is removed, and the layout is saved as an empty dataset. The flag is
    // cleared so nothing is saved again until a row is written.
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
    // Registro is matched in upper case, so "rec" selects the REC column. A name not in the list
    // raises an error before any row changes.
    const int coluna = ColunasComparativoFR().indexOf(Registro.toUpper());
    if (coluna < 0)
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado.").arg(Registro));

    // The filter is removed so Locate searches every row, not only the ones currently shown.
    CdsFR.SetFiltered(false);
    // The seven key fields identify a row: an existing row is edited and its amount accumulates,
    // otherwise a new row is appended. Every key field is then written, which a new row needs.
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
    // The amount is added in ten-thousandths, with rounding: 12.345 adds 123450, and a negative
    // value subtracts.
    campo.SetAsScaled(campo.RawValue().toLongLong() + std::llround(ValorSoma * 10000.0));

    const auto valor
        = [&](const char* nome) { return CdsFR.FieldByName(QLatin1String(nome)).RawValue().toLongLong(); };
    // For TIPO "SAI" the sum uses OPS, for any other type it uses AOP. ERRO is set when CTB and
    // the sum differ after both are rounded to cents, and cleared when they agree.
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
    // Nothing is written unless a row changed since the last save or creation.
    if (!m_comparativoAlterado || !CdsFR.Active())
        return;
    CdsFR.SaveToFile(CaminhoComparativoFR(), [this] { Repintar(); });
    m_comparativoAlterado = false;
}

} // namespace sicom
