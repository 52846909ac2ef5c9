#pragma once

#include <QString>

namespace sicom {

class EstadoGeracao;
class Registro;
class TGeraSicom;

// The software supplier's identity written into the ISI files of both annexes. The defaults
// below are ours; an installation may replace any of them in the section [FORNECEDOR] of
// TCEMSPARAM.INI (keys CNPJ, RAZAOSOCIAL, LOGRADOURO, BAIRRO, CIDADE, UF, CEP, TELEFONE,
// EMAIL, CPFCONTATO, NOMECONTATO, EMAILCONTATO, NOMESISTEMA); a missing or blank key keeps
// its default.
struct FornecedorSoftware
{
    static inline const QString Secao = QStringLiteral("FORNECEDOR");

    QString Cnpj = QStringLiteral("11222333000181");
    QString RazaoSocial = QStringLiteral("SICOM SISTEMAS DE GESTÃO PÚBLICA LTDA");
    QString Logradouro = QStringLiteral("AVENIDA AFONSO PENA, 1000");
    QString Bairro = QStringLiteral("CENTRO");
    QString Cidade = QStringLiteral("CAMPO GRANDE");
    QString Uf = QStringLiteral("MS");
    QString Cep = QStringLiteral("79002070");
    QString Telefone = QStringLiteral("6733000000");
    QString Email = QStringLiteral("suporte@sicom.example.com");
    QString CpfContato = QStringLiteral("52998224725");
    QString NomeContato = QStringLiteral("MARCOS ANTÔNIO DA SILVA");
    QString EmailContato = QStringLiteral("atendimento@sicom.example.com");
    QString NomeSistema = QStringLiteral("TCE/MS - SICOM");

    // The defaults with the overrides of the INI file at caminhoIni (none when it is missing).
    // Raises std::runtime_error, with the reason for the user, when the file is there but cannot
    // be read.
    static FornecedorSoftware Ler(const QString& caminhoIni);
    // The same from TCEMSPARAM.INI in the run's data folder.
    static FornecedorSoftware DaGeracao(const EstadoGeracao& estado);
};

// Fields 2 to 16 of the ISI record 10, shared by both annexes: the supplier's identity, the
// code "2" and the program's version digits (the record type and what follows are the
// caller's). The fields, and those the caller adds after them, name the supplier's section of
// TCEMSPARAM.INI as their origin.
void CamposFornecedorISI(Registro& registro, const FornecedorSoftware& fornecedor);

// The program's version as written into ISI: the digits of the four-part file version.
QString VersaoProgramaISI();

} // namespace sicom
