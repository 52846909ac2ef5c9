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

// The payment-split rows (RATEIO_PAGAMENTO R) above zero, and those that are not deductions.
#define SICOM_PAGAMENTO_POSITIVO " AND CAST(R.VALOR AS NUMERIC(14,2)) > 0 "
#define SICOM_PAGAMENTO_SEM_DESCONTO " AND (UPPER(TRIM(R.CHEQN)) <> 'DESCONTO' OR R.CHEQN IS NULL) "

// The three kinds of payment order by the commitment's budget line (DESDIS D). A restos line
// (ledger 3211) of a budget line not marked extra would also pass the budget filter; it
// belongs to restos only.
#define SICOM_LINHA_OR " AND D.EXTRA = 'N' AND COALESCE(D.BALCO, '') NOT LIKE '3211%' "
#define SICOM_LINHA_RE " AND D.BALCO LIKE '3211%' "
#define SICOM_LINHA_EX " AND D.BALCO NOT LIKE '3211%' AND D.EXTRA = 'S' "
// The court's order type of the budget line.
#define SICOM_TIPO_ORDEM_PAGAMENTO                                                                           \
    "CASE WHEN D.EXTRA = 'N' THEN '2' WHEN D.BALCO LIKE '3211%' AND D.EXTRA = 'S' THEN '3' "                 \
    "WHEN D.BALCO NOT LIKE '3211%' AND D.EXTRA = 'S' THEN '9' ELSE '8' END"

// A payment-split row with its order, commitment (DESPES C), budget line, entity and creditor.
// The creditor is an outer join: a commitment whose creditor is gone from the register still
// has its payments (F.CODIF null), which the file names instead of losing them.
#define SICOM_JUNCAO_ORDEM_PAGAMENTO " FROM RATEIO_PAGAMENTO R" SICOM_JUNCAO_DO_RATEIO
// The same joins of a payment-split row R read from another table first.
#define SICOM_JUNCAO_DO_RATEIO                                                                               \
    " INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG INNER JOIN DESPES C ON C.PKEMP = R.PKEMP "                    \
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "             \
    "LEFT JOIN DESFOR F ON F.CODIF = C.CODIF "

// A payment-split row with the liquidation it pays (VIEWLIQ L) and its account (DESCON B).
#define SICOM_JUNCAO_LIQUIDACAO_PAGA                                                                         \
    " FROM RATEIO_PAGAMENTO R INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB "             \
    "INNER JOIN DESPES C ON C.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA "                     \
    "INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA INNER JOIN DESCON B ON B.CONTA = R.CONTA "             \
    "INNER JOIN VIEWLIQ L ON L.PKEMP = R.PKEMP AND L.NUMSUB = S.NUMLIQ "

// The bank document of a payment-split row after its account columns (SICOM_CONTA_CORRENTE_H):
// funding source, document kind and number, date and value.
#define SICOM_COLUNAS_DOCUMENTO_PAGAMENTO                                                                    \
    "DD.FONGRUPO || DD.FONCODIGO || DD.VINGRUPO AS FONTERECURSO, R.TIPODOCFINAN, R.CHEQN, R.ID, R.DTLAN, "   \
    "CAST(R.VALOR AS NUMERIC(18,2)) AS VALOR, "
// ... read through the row's account detail (DESCON_DETALHE DD, DESCON H); EMPRESA is the
// column the entity joins on (the row's or its budget line's).
#define SICOM_JUNCAO_DOCUMENTO_PAGAMENTO(EMPRESA)                                                            \
    " FROM RATEIO_PAGAMENTO R INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG "                                     \
    "INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB INNER JOIN DESPES C ON C.PKEMP = "     \
    "R.PKEMP "                                                                                               \
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = " EMPRESA " "           \
    "INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD INNER JOIN DESCON H ON H.CONTA = DD.CONTA "

// A retention (DESCSUB A) of a liquidation an order pays (SUBORD SO), withheld above zero, and
// the extra-budget kind of its revenue line (RECDIS E) that decides the court's retention type.
#define SICOM_RETENCAO_DA_ORDEM " INNER JOIN DESCSUB A ON A.PKEMP = SO.PKEMP AND A.NUMSUB = SO.NUMSUB "
#define SICOM_RETIDO " AND CAST(A.VALOR AS NUMERIC(14,2)) > 0 AND UPPER(TRIM(A.COMP)) = 'S' "
#define SICOM_COLUNAS_TIPO_RETENCAO " X.CODTIPO, X.CODSUBTIPO, E.COD_MS, E.EXTRA, "
#define SICOM_JUNCAO_TIPO_RETENCAO                                                                           \
    " LEFT JOIN EXTRA XE ON XE.EXTRA = E.FICHA_EXTRA LEFT JOIN TIPO_EXTRA X ON X.CODIGO = XE.COD_TIPOEXTRA "
