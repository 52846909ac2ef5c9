#pragma once

// The application code a commitment, a liquidation or a payment counts under: its own, or the
// budget line's when the row carries none. Every report that filters or groups commitments and
// payments by application code reads it through these expressions, so two reports of one catalogue
// cannot put the same amount under different codes. PROPRIO is the alias of the row (DESPES,
// VIEWVAPAG, CALCULA_APAGAR...), LINHA the alias of its budget line (DESDIS).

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
