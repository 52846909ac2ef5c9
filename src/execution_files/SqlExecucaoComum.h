#pragma once

// Statement fragments that more than one payment file builds its fixed statements from.

// The bank account of a payment-split row's account H as the court takes it (the columns of
// TGeraSicom::PreparaSQL_ContaCorrente("H")): cash, investment and linked accounts (classes 3,
// 4 and 5) carry fixed codes. AGENCIA and CONTA are the columns of the agency and the account
// number: H.AGENCIA and H.CONTA, or the court's own (H.Agencia_Xml, H.Conta_XML ||
// H.DV_Conta_xml) when the client's TCE account switch is on.
#define SICOM_CONTA_CORRENTE_H(AGENCIA, CONTA)                                                               \
    " case when H.CLASSPI = '3' then '999' when H.CLASSPI = '4' then '888' when H.CLASSPI = '5' then '777'"  \
    " else coalesce(H.BANCO, '000') end as BANCO,"                                                           \
    " case when H.CLASSPI = '3' then '9999' when H.CLASSPI = '4' then '8888' when H.CLASSPI = '5' then "     \
    "'7777'"                                                                                                 \
    " else coalesce(" AGENCIA ", '0000') end as AGENCIA,"                                                    \
    " case when H.CLASSPI = '3' then '999999999999' when H.CLASSPI = '4' then '888888888888'"                \
    " when H.CLASSPI = '5' then '777777777777' else coalesce(" CONTA                                         \
    ", '000000000000') end as CONTACORRENTE,"                                                                \
    " H.Classpi as TipoConta, "

#define SICOM_CONTA_CORRENTE_H_BANCO SICOM_CONTA_CORRENTE_H("H.AGENCIA", "H.CONTA")
#define SICOM_CONTA_CORRENTE_H_TCE SICOM_CONTA_CORRENTE_H("H.Agencia_Xml", "H.Conta_XML || H.DV_Conta_xml")

// The economic category of a restos a pagar commitment (DESPES C) without its dots: with the
// old-classification switch on (the first bound value, 1), a commitment up to ANO_LIMITE keeps
// its second former category when it has one.
#define SICOM_CATEGORIA_RESTOS(ANO_LIMITE)                                                                   \
    "REPLACE(CASE WHEN CAST(? AS INTEGER) = 1 AND EXTRACT(YEAR FROM C.DATAE) <= " ANO_LIMITE " "             \
    "THEN COALESCE(C.CATEC_ANT2, C.CATEC_ANT) ELSE C.CATEC_ANT END, '.', '')"
