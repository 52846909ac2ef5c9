/*
 * Keeps the plan's actions in a client dataset with seven fixed-width text key columns and four
 * float resource columns, plus a hash from the joined key text to the four resources summed per
 * key. The writing side calls Iniciar, then Acrescentar once per action, then Salvar; the reading
 * side calls Carregar, which loads the file and rebuilds the hash through Indexar, then asks
 * Contem and Recurso. Both sides cut each key part to its column size and join the parts with
 * 0x1F, so a key appended in memory and the same key read back from the file give equal text.
 */
#include "planning_files/AcoesPlano.h"

#include "core/base/ArquivosAuxiliares.h"

#include <QDir>
#include <QFile>

namespace sicom {

namespace {

// The size both creates the string column in Iniciar and cuts the part in Gravada.
struct CampoChave
{
    const char* nome;
    int tamanho;
};

// Entry i sizes part i of partes(), so the two orders must stay the same.
constexpr CampoChave CamposChave[] = {
    { "CODPROGRAMA", 4 },
    { "CODORGAO", 2 },
    { "CODUNIDADE", 2 },
    { "CODFUNCAO", 2 },
    { "CODSUBFUNCAO", 3 },
    { "NATUREZAACAO", 1 },
    { "NROPROJATIV", 3 },
};

constexpr const char* CamposRecurso[] = { "RECURSO1", "RECURSO2", "RECURSO3", "RECURSO4" };

QStringList partes(const ChaveAcaoPlano& chave)
{
    return { chave.Programa, chave.Orgao, chave.Unidade, chave.Funcao, chave.SubFuncao, chave.Natureza,
        chave.Acao };
}

} // namespace

ChaveAcaoPlano ChaveAcaoPlano::Gravada() const
{
    const QStringList valores = partes(*this);
    QStringList cortados;
    for (int i = 0; i < valores.size(); ++i)
        cortados << valores.at(i).left(CamposChave[i].tamanho);
    return { cortados[0], cortados[1], cortados[2], cortados[3], cortados[4], cortados[5], cortados[6] };
}

QString ChaveAcaoPlano::Texto() const
{
    // The separator keeps parts apart, so program "1" with organ "23" and program "12" with organ
    // "3" give different texts.
    return partes(Gravada()).join(QChar(0x1F));
}

void AcoesPlano::Iniciar()
{
    m_dados.ClearFields();
    for (const CampoChave& campo : CamposChave)
        m_dados.AddField(QLatin1String(campo.nome), FieldType::String, campo.tamanho);
    for (const char* campo : CamposRecurso)
        m_dados.AddField(QLatin1String(campo), FieldType::Float);
    m_dados.CreateDataSet();
    // Clearing the hash keeps sums from an earlier Carregar out of a new list.
    m_recursos.clear();
}

void AcoesPlano::Acrescentar(const ChaveAcaoPlano& chave, const std::array<double, 4>& recursos)
{
    QVariantList linha;
    for (const QString& parte : partes(chave.Gravada()))
        linha << parte;
    for (double recurso : recursos)
        linha << recurso;
    m_dados.AppendRecord(linha);
    // The first use of a key inserts four zeros; rows repeating a key add up, so year-1 resources
    // of 10 and 5 under one key give 15.
    std::array<double, 4>& soma = m_recursos[chave.Texto()];
    for (int i = 0; i < 4; ++i)
        soma[i] += recursos[i];
}

void AcoesPlano::Salvar(const QString& pastaDados) const
{
    // Saves under the exact name, while Apagar and Carregar find the file through
    // LocalizarArquivoSemCaixa.
    m_dados.SaveToFile(QDir(pastaDados).filePath(NomeArquivo));
}

void AcoesPlano::Apagar(const QString& pastaDados)
{
    const QString caminho = LocalizarArquivoSemCaixa(pastaDados, NomeArquivo);
    // A missing file is no error: nothing is removed.
    if (QFile::exists(caminho))
        QFile::remove(caminho);
}

void AcoesPlano::Carregar(const QString& pastaDados)
{
    // The fields are cleared so the ones stored in the file are used.
    m_dados.Close();
    m_dados.ClearFields();
    m_dados.LoadFromFile(LocalizarArquivoSemCaixa(pastaDados, NomeArquivo));
    Indexar();
}

void AcoesPlano::Indexar()
{
    // Compared in memory, text against text: no value of the file ever becomes a filter text.
    m_recursos.clear();
    QVector<Field> chave;
    // The fields are looked up once, before the loop, and read on each row as the cursor moves.
    for (const CampoChave& campo : CamposChave)
        chave << m_dados.FieldByName(QLatin1String(campo.nome));
    QVector<Field> recursos;
    for (const char* campo : CamposRecurso)
        recursos << m_dados.FieldByName(QLatin1String(campo));
    for (m_dados.First(); !m_dados.Eof(); m_dados.Next()) {
        QStringList valores;
        for (const Field& campo : chave)
            valores << campo.AsString();
        // Values in the file were already cut when written, so this text matches Texto() of a key
        // built from the query.
        std::array<double, 4>& soma = m_recursos[valores.join(QChar(0x1F))];
        for (int i = 0; i < 4; ++i)
            soma[i] += recursos[i].AsFloat();
    }
}

bool AcoesPlano::Contem(const ChaveAcaoPlano& chave) const
{
    return m_recursos.contains(chave.Texto());
}

double AcoesPlano::Recurso(const ChaveAcaoPlano& chave, int ano) const
{
    // A year outside 1 to 4 gives 0 instead of an index out of the array; an unknown key also
    // gives 0, and year 2 reads slot 1.
    if (ano < 1 || ano > 4)
        return 0;
    const auto encontrada = m_recursos.constFind(chave.Texto());
    return encontrada == m_recursos.constEnd() ? 0 : (*encontrada)[ano - 1];
}

} // namespace sicom
