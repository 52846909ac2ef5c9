/*
 * Keeps the report signatures in one XML dataset file that several workstations share, one row per
 * key with three slots, each holding visibility, name, role, CPF and type. Abrir loads the file
 * into a ClientDataSet and first creates it with DefinirCampos's layout when it is missing; Ler
 * finds a key's row through Abrir. Gravar takes a lock file beside the store and reloads it. It
 * then compares the key's row on disk with the row the caller read, and only then edits or appends
 * and saves the whole dataset. A slot's field name is a prefix joined to ESQUERDA, CENTRO or
 * DIREITA, so slot 0 of NOME_ is NOME_ESQUERDA.
 */
#include "reports/AssinaturaRelatorio.h"

#include "core/base/Caminhos.h"
#include "core/base/GravacaoSegura.h"
#include "core/data/AlteradoEmOutraEstacao.h"
#include "core/data/ClientDataSet.h"

#include <QFileInfo>
#include <QLockFile>

namespace sicom {

namespace {

// Slot suffixes indexed 0 to 2. Every slot loop below runs over exactly these three, so Campo must
// only get a slot from 0 to 2.
const char* const kSlots[] = { "ESQUERDA", "CENTRO", "DIREITA" };
const QString kChave = QStringLiteral("COD_EMPRESA");

// Another workstation holds the lock only while it writes the file.
constexpr int kEsperaTravaMs = 5000;

// Whose signatures a key holds, as the refusal names them.
QString DeQuem(const QString& chave)
{
    // The checks run in this order, so only a leading G marks a group: "0" gives "do consolidado",
    // "G3" gives "do grupo 3" and "12" gives "da entidade 12".
    if (chave == QStringLiteral("0"))
        return QStringLiteral("do consolidado");
    if (chave.startsWith(u'G'))
        return QStringLiteral("do grupo %1").arg(chave.mid(1));
    return QStringLiteral("da entidade %1").arg(chave);
}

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
    // The key column is six characters wide and holds the keys that ChaveAssinatura and
    // ChaveAssinaturaGrupo build, group keys included.
    dados.AddField(kChave, FieldType::String, 6);
    for (int slot = 0; slot < 3; ++slot) {
        dados.AddField(Campo("FAZ_", slot), FieldType::Boolean);
        dados.AddField(Campo("NOME_", slot), FieldType::String, 200);
        dados.AddField(Campo("CARGO_", slot), FieldType::String, 200);
        dados.AddField(Campo("CPF_", slot), FieldType::String, 20);
    }
    // The TIPO_ fields come after all three four-field slot blocks. The column order is therefore
    // the key, twelve slot fields, then three types.
    for (int slot = 0; slot < 3; ++slot)
        dados.AddField(Campo("TIPO_", slot), FieldType::Integer);
}

void ArquivoAssinaturas::Abrir(ClientDataSet& dados) const
{
    // The filter is turned off both before and after loading, so Locate in Ler and Gravar sees
    // every row of the file.
    dados.Close();
    dados.SetFiltered(false);
    // A missing file is first saved empty with the current field layout, so the load below always
    // has a file to read.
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
    // A key with no row gives nullopt, the same value Gravar takes as lida for a store that had no
    // such row.
    if (!dados.Locate(kChave, chave))
        return std::nullopt;
    return LerAssinaturas(dados);
}

void ArquivoAssinaturas::Gravar(
    const QString& chave, const Assinaturas& linha, const std::optional<Assinaturas>& lida) const
{
    // The lock file sits next to the store with a .LCK suffix. QLockFile releases it when trava
    // goes out of scope, also when an exception leaves Gravar.
    QLockFile trava(m_caminho + QStringLiteral(".LCK"));
    // A non-empty text from TravarParaGravar is the refusal. It is raised as DataSetError before
    // the store is opened, so nothing is read or written.
    if (const QString recusa = TravarParaGravar(trava, m_caminho, kEsperaTravaMs); !recusa.isEmpty())
        throw DataSetError(recusa);
    ClientDataSet dados(QStringLiteral("CdsAssinatura"));
    Abrir(dados); // what is on disk now, with the rows saved elsewhere since this window read it
    const bool existe = dados.Locate(kChave, chave);
    const std::optional<Assinaturas> noDisco = existe ? std::optional(LerAssinaturas(dados)) : std::nullopt;
    // Two absent rows compare equal, so a first save of a key goes through only while no other
    // workstation has added that key. Any difference in any slot stops the write before the
    // dataset is touched.
    if (noDisco != lida)
        throw AlteradoEmOutraEstacao(
            QStringLiteral("As assinaturas %1 foram alteradas em outra estação; confira e grave novamente.")
                .arg(DeQuem(chave)));
    // Locate leaves the cursor on the key's row when it finds one, so Edit changes that row in
    // place; otherwise a new row is appended.
    if (existe)
        dados.Edit();
    else
        dados.Append();
    dados.FieldByName(kChave).SetValue(chave);
    // A store written before a field existed keeps its own fields.
    const auto gravar = [&dados](const QString& campo, const QVariant& valor) {
        if (dados.FieldIndex(campo) >= 0)
            dados.FieldByName(campo).SetValue(valor);
    };
    for (int slot = 0; slot < 3; ++slot) {
        const Assinatura& assinatura = linha[slot];
        gravar(Campo("FAZ_", slot), assinatura.visivel);
        gravar(Campo("NOME_", slot), assinatura.nome);
        gravar(Campo("CARGO_", slot), assinatura.cargo);
        gravar(Campo("CPF_", slot), assinatura.cpf);
        gravar(Campo("TIPO_", slot), assinatura.tipo);
    }
    dados.Post();
    dados.MergeChangeLog();
    // The whole store is rewritten while the lock is still held, so rows other workstations saved
    // before the reload stay in the file.
    dados.SaveToFile(m_caminho);
}

} // namespace sicom
