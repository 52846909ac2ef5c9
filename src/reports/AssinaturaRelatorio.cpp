#include "reports/AssinaturaRelatorio.h"

#include "core/base/Caminhos.h"
#include "core/data/ClientDataSet.h"

#include <QFileInfo>
#include <QLockFile>

namespace sicom {

namespace {

const char* const kSlots[] = { "ESQUERDA", "CENTRO", "DIREITA" };
const QString kChave = QStringLiteral("COD_EMPRESA");

// Another workstation holds the lock only while it writes the file.
constexpr int kEsperaTravaMs = 5000;

QString Campo(const char* prefixo, int slot)
{
    return QLatin1String(prefixo) + QLatin1String(kSlots[slot]);
}

} // namespace

QString ChaveAssinatura(int entidade)
{
    return QString::number(entidade);
}

QString ChaveAssinaturaGrupo(int grupo)
{
    return QStringLiteral("G") + QString::number(grupo);
}

ArquivoAssinaturas::ArquivoAssinaturas()
    : m_caminho(CaminhoDBLocal(QStringLiteral("D")) + QLatin1String(NomeArquivo))
{
}

ArquivoAssinaturas::ArquivoAssinaturas(QString caminho)
    : m_caminho(std::move(caminho))
{
}

void ArquivoAssinaturas::DefinirCampos(ClientDataSet& dados)
{
    dados.ClearFields();
    dados.AddField(kChave, FieldType::String, 6);
    for (int slot = 0; slot < 3; ++slot) {
        dados.AddField(Campo("FAZ_", slot), FieldType::Boolean);
        dados.AddField(Campo("NOME_", slot), FieldType::String, 200);
        dados.AddField(Campo("CARGO_", slot), FieldType::String, 200);
        dados.AddField(Campo("CPF_", slot), FieldType::String, 20);
    }
    for (int slot = 0; slot < 3; ++slot)
        dados.AddField(Campo("TIPO_", slot), FieldType::Integer);
}

void ArquivoAssinaturas::Abrir(ClientDataSet& dados) const
{
    dados.Close();
    dados.SetFiltered(false);
    if (!QFileInfo::exists(m_caminho)) {
        DefinirCampos(dados);
        dados.CreateDataSet();
        dados.SaveToFile(m_caminho);
    }
    dados.LoadFromFile(m_caminho);
    dados.SetFiltered(false);
    dados.First();
}

std::optional<Assinaturas> ArquivoAssinaturas::Ler(const QString& chave) const
{
    ClientDataSet dados(QStringLiteral("CdsAssinatura"));
    Abrir(dados);
    if (!dados.Locate(kChave, chave))
        return std::nullopt;
    return LerAssinaturas(dados);
}

void ArquivoAssinaturas::Gravar(const QString& chave, const Assinaturas& linha) const
{
    QLockFile trava(m_caminho + QStringLiteral(".LCK"));
    if (!trava.tryLock(kEsperaTravaMs))
        throw DataSetError(QStringLiteral("O arquivo de assinaturas %1 está em uso por outra estação. "
                                          "Tente gravar novamente em alguns instantes.")
                               .arg(m_caminho));
    ClientDataSet dados(QStringLiteral("CdsAssinatura"));
    Abrir(dados); // what is on disk now, with the rows saved elsewhere since this window read it
    if (dados.Locate(kChave, chave))
        dados.Edit();
    else
        dados.Append();
    dados.FieldByName(kChave).SetValue(chave);
    for (int slot = 0; slot < 3; ++slot) {
        const Assinatura& assinatura = linha[slot];
        dados.FieldByName(Campo("FAZ_", slot)).SetValue(assinatura.visivel);
        dados.FieldByName(Campo("NOME_", slot)).SetValue(assinatura.nome);
        dados.FieldByName(Campo("CARGO_", slot)).SetValue(assinatura.cargo);
        dados.FieldByName(Campo("CPF_", slot)).SetValue(assinatura.cpf);
        dados.FieldByName(Campo("TIPO_", slot)).SetValue(assinatura.tipo);
    }
    dados.Post();
    dados.MergeChangeLog();
    dados.SaveToFile(m_caminho);
}

} // namespace sicom
