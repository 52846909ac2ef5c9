#include "execution_files/AnexoII_Comum.h"

#include "core/base/Funcoes.h"

namespace sicom {

bool CnpjValido(const QString& cnpj)
{
    const QString digitos = OnlyDigit(cnpj);
    if (digitos.size() != 14 || digitos.count(digitos.at(0)) == 14)
        return false;
    const auto digito = [&](int quantos) {
        static const int pesos[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
        int soma = 0;
        for (int i = 0; i < quantos; ++i)
            soma += digitos.at(i).digitValue() * pesos[13 - quantos + i];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    return digitos.at(12).digitValue() == digito(12) && digitos.at(13).digitValue() == digito(13);
}

QString TipoCredor(const QString& codTip)
{
    bool ok = false;
    const int valor = codTip.trimmed().toInt(&ok);
    return ok && valor == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace sicom
