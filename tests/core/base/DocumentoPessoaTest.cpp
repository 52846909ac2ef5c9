#include "core/base/DocumentoPessoa.h"

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

// Each number is checked by both rules: a valid CPF is never a valid CNPJ and the reverse.
struct CasoDocumento
{
    const char* numero;
    bool cpf;
    bool cnpj;
};

const CasoDocumento kCasos[] = {
    { "111.444.777-35", true, false }, // with its mask
    { "11144477735", true, false }, { "529.982.247-25", true, false },
    { "03950614400", true, false }, // first remainder 1 and second 0: both check digits 0
    { "01111110301", true, false }, // first remainder 1: check digit 0, not 10
    { "11144477736", false, false }, // second check digit wrong
    { "11144477725", false, false }, // first check digit wrong
    { "11111111111", false, false }, // equal digits pass the arithmetic but are not issued
    { "00000000000", false, false }, { "1114447773", false, false }, // ten digits
    { "111444777350", false, false }, // twelve
    { "", false, false }, { "abc.def.ghi-jk", false, false }, { "11.222.333/0001-81", false, true },
    { "11222333000181", false, true },
    { "00000055000100", false, true }, // both remainders 1: both check digits 0
    { "00000046000100", false, true }, // both remainders 0
    { "45.000.000/0001-20", false, true }, { "11222333000182", false, false }, // second check digit wrong
    { "11222333000191", false, false }, // first check digit wrong
    { "11111111111111", false, false }, { "00000000000000", false, false }, // passes the arithmetic
    { "1122233300018", false, false }, // thirteen digits
    { "112223330001810", false, false }, // fifteen
};

} // namespace

TEST(DocumentoPessoa, DigitosVerificadoresDoCpfEDoCnpj)
{
    for (const CasoDocumento& caso : kCasos) {
        const QString numero = QString::fromLatin1(caso.numero);
        EXPECT_EQ(CpfValido(numero), caso.cpf) << caso.numero;
        EXPECT_EQ(CnpjValido(numero), caso.cnpj) << caso.numero;
    }
}

} // namespace SICOM_UNITY_ID
