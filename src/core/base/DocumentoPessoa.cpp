#include "core/base/DocumentoPessoa.h"

#include "core/base/Funcoes.h"

namespace sicom {

namespace {

// The modulo-11 check digit of the leading digits: weights from pesoInicial down to 2, then
// again from pesoMaximo (the CNPJ's 9) down.
int DigitoVerificador(const QString& digitos, qsizetype quantos, int pesoInicial, int pesoMaximo)
{
    int soma = 0;
    int peso = pesoInicial;
    for (qsizetype i = 0; i < quantos; ++i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 2 ? pesoMaximo : peso - 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Both check digits of a number of `tamanho` digits, the first one's weights starting at pesoInicial.
bool DigitosConferem(const QString& texto, qsizetype tamanho, int pesoInicial, int pesoMaximo)
{
    const QString digitos = OnlyDigit(texto);
    if (digitos.size() != tamanho || digitos.count(digitos.at(0)) == tamanho)
        return false;
    return DigitoVerificador(digitos, tamanho - 2, pesoInicial, pesoMaximo)
        == digitos.at(tamanho - 2).digitValue()
        && DigitoVerificador(digitos, tamanho - 1, pesoInicial + 1, pesoMaximo)
        == digitos.at(tamanho - 1).digitValue();
}

} // namespace

bool CpfValido(const QString& cpf)
{
    return DigitosConferem(cpf, 11, 10, 10);
}

bool CnpjValido(const QString& cnpj)
{
    return DigitosConferem(cnpj, 14, 5, 9);
}

} // namespace sicom
