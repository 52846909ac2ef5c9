/*
 * Builds the software supplier's identity for the ISI record and writes it as fixed-width fields.
 * Ler starts from the built-in defaults and replaces each one whose key in the supplier section of
 * the INI file is present and not blank. DaGeracao finds that file in the run's data folder.
 * CamposFornecedorISI chains the fields into a Registro in layout order, so the order of its calls
 * is the order of the columns.
 */
#include "generation/FornecedorSoftware.h"

#include "core/base/Funcoes.h"
#include "core/base/IniFile.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"

#include <QDir>

#include <stdexcept>

namespace sicom {

namespace {

// Overrides valor only when the key reads as non-blank by Empty; a missing key reads as an empty
// string, so a missing key and a blank one both keep the default.
void sobrepor(const IniFile& ini, const char* chave, QString& valor)
{
    const QString lido = ini.ReadString(FornecedorSoftware::Secao, QLatin1String(chave), QString());
    if (!Empty(lido))
        valor = lido;
}

} // namespace

FornecedorSoftware FornecedorSoftware::Ler(const QString& caminhoIni)
{
    FornecedorSoftware fornecedor;
    // No path at all means defaults, without touching the disk.
    if (caminhoIni.isEmpty())
        return fornecedor;
    const IniFile ini(caminhoIni);
    // A missing file is not an error: the installation simply keeps every default.
    if (!ini.Exists())
        return fornecedor;
    // A file that is there but cannot be read may hold another supplier: the built-in one would
    // go to the court in its place without a word.
    if (!ini.ErroLeitura().isEmpty())
        throw std::runtime_error((ini.ErroLeitura()
            + QStringLiteral(" Os dados do fornecedor do sistema (seção [%1]) não puderam ser lidos para o "
                             "arquivo ISI: corrija o arquivo e gere a remessa novamente.")
                  .arg(Secao))
                                     .toStdString());
    // Each key is independent of the others, so a file that sets only CNPJ changes that field and
    // nothing else.
    sobrepor(ini, "CNPJ", fornecedor.Cnpj);
    sobrepor(ini, "RAZAOSOCIAL", fornecedor.RazaoSocial);
    sobrepor(ini, "LOGRADOURO", fornecedor.Logradouro);
    sobrepor(ini, "BAIRRO", fornecedor.Bairro);
    sobrepor(ini, "CIDADE", fornecedor.Cidade);
    sobrepor(ini, "UF", fornecedor.Uf);
    sobrepor(ini, "CEP", fornecedor.Cep);
    sobrepor(ini, "TELEFONE", fornecedor.Telefone);
    sobrepor(ini, "EMAIL", fornecedor.Email);
    sobrepor(ini, "CPFCONTATO", fornecedor.CpfContato);
    sobrepor(ini, "NOMECONTATO", fornecedor.NomeContato);
    sobrepor(ini, "EMAILCONTATO", fornecedor.EmailContato);
    sobrepor(ini, "NOMESISTEMA", fornecedor.NomeSistema);
    return fornecedor;
}

FornecedorSoftware FornecedorSoftware::DaGeracao(const EstadoGeracao& estado)
{
    // Without this check QDir("") would point at the working directory, and an unrelated
    // TCEMSPARAM.INI there could be read.
    if (estado.PastaDados.isEmpty())
        return FornecedorSoftware();
    return Ler(QDir(estado.PastaDados).filePath(QStringLiteral("TCEMSPARAM.INI")));
}

QString VersaoProgramaISI()
{
    return OnlyDigit(GetBuildInfo());
}

// The widths are the layout's. For example, a CEP typed as "12345-678" becomes "12345678" and
// fills its 8 positions, while the text fields get the values as they stand.
void CamposFornecedorISI(Registro& registro, const FornecedorSoftware& f)
{
    // Digits only for the tax numbers, postal code and telephone: typed with their masks they
    // would come out wider than their fields.
    registro
        .Origem({ QStringLiteral("fornecedor do sistema"),
            QStringLiteral("TCEMSPARAM.INI da pasta de dados, seção [") + FornecedorSoftware::Secao + u']' })
        .Campo(TipoCampo::S, OnlyDigit(f.Cnpj), 14, QStringLiteral("CNPJ do Fornecedor"))
        .Campo(TipoCampo::S, QStringLiteral("2"), 1)
        .Campo(TipoCampo::S, f.RazaoSocial, 100)
        .Campo(TipoCampo::S, f.Logradouro, 50)
        .Campo(TipoCampo::S, f.Bairro, 20)
        .Campo(TipoCampo::S, f.Cidade, 20)
        .Campo(TipoCampo::S, f.Uf, 2)
        .Campo(TipoCampo::N, OnlyDigit(f.Cep), 8, QStringLiteral("CEP do Fornecedor"))
        .NumeroOuZero(OnlyDigit(f.Telefone), 10, QStringLiteral("Telefone do Fornecedor"))
        .Campo(TipoCampo::S, f.Email, 80)
        .Campo(TipoCampo::N, OnlyDigit(f.CpfContato), 11, QStringLiteral("CPF do Contato"))
        .Campo(TipoCampo::S, f.NomeContato, 50)
        .Campo(TipoCampo::S, f.EmailContato, 100)
        .Campo(TipoCampo::S, f.NomeSistema, 50)
        .Campo(TipoCampo::S, VersaoProgramaISI(), 10);
}

} // namespace sicom
