#pragma once

// The application code a commitment, a liquidation or a payment counts under: the commitment's own,
// or its budget line's when the commitment carries none. A liquidation or a payment recoded on its
// own (VIEWLIQ, VIEWVAPAG carry the liquidation's code) still counts under its commitment's code:
// what is left to pay belongs to a commitment, and the list of commitments to pay (one row, one code
// per commitment) can only agree with the statements, the availability and the element report when
// every one of them roots the payment on its commitment. Every report that filters or groups
// commitments, liquidations and payments by application code reads it through these expressions.
// PROPRIO is the alias of the commitment's row (DESPES, or a routine's row that carries the
// commitment's code: CALCULA_APAGAR, CALCULA_SITUACAO), never the payment's; LINHA the alias of its
// budget line (DESDIS).

#define SICOM_APLICACAO_PROPRIA(PROPRIO) "COALESCE(TRIM(" PROPRIO ".VINGRUPO), '') <> ''"

// The group and the code, each taken from the same row so that the pair stays one code.
#define SICOM_APLICACAO_GRUPO(PROPRIO, LINHA)                                                                \
    "(CASE WHEN " SICOM_APLICACAO_PROPRIA(PROPRIO) " THEN " PROPRIO ".VINGRUPO ELSE " LINHA ".VINGRUPO END)"
#define SICOM_APLICACAO_CODIGO(PROPRIO, LINHA)                                                               \
    "(CASE WHEN " SICOM_APLICACAO_PROPRIA(PROPRIO) " THEN " PROPRIO ".VINCODIGO ELSE " LINHA ".VINCODIGO "   \
                                                   "END)"

// Both as the columns VINGRUPO and VINCODIGO of a select list.
#define SICOM_APLICACAO_COLUNAS(PROPRIO, LINHA)                                                              \
    SICOM_APLICACAO_GRUPO(PROPRIO, LINHA)                                                                    \
    " AS VINGRUPO, " SICOM_APLICACAO_CODIGO(PROPRIO, LINHA) " AS VINCODIGO"
