#pragma once

// The application code a commitment, a liquidation or a payment counts under: its root
// commitment's own, or its budget line's when the root carries none. An annulment and a
// reinforcement are rows of their own that name the commitment they change (PKEMPA); coded apart
// from it they still count under its code, and so does a liquidation or a payment recoded on its
// own (VIEWLIQ, VIEWVAPAG carry the liquidation's code): what is left to pay belongs to a
// commitment, and the list of commitments to pay (one row, one code per root commitment, as
// CALCULA_APAGAR sums them) can only agree with the statements, the availability and the element
// report when every one of them roots each amount on its commitment. Every report that filters or
// groups commitments, liquidations and payments by application code reads it through these
// expressions.
// PROPRIO is the alias of a commitment's row (DESPES): an annulment's, a reinforcement's or the
// commitment's own, never the payment's; LINHA the alias of its budget line (DESDIS). The code is
// read from its root, the row SICOM_APLICACAO_RAIZ(PROPRIO) joins under the alias PROPRIO_RAIZ:
// a statement that uses the code without that join names an alias it does not have and fails to
// prepare, so no statement can read the code off the annulment's own row.

// The root commitment of the commitment row PROPRIO, joined as PROPRIO_RAIZ (itself when it names
// none; a root missing from the table leaves the budget line's code).
#define SICOM_APLICACAO_RAIZ(PROPRIO)                                                                        \
    " LEFT JOIN DESPES " PROPRIO "_RAIZ ON " PROPRIO "_RAIZ.PKEMP = COALESCE(" PROPRIO ".PKEMPA, " PROPRIO   \
    ".PKEMP) "

#define SICOM_APLICACAO_PROPRIA(PROPRIO) "COALESCE(TRIM(" PROPRIO "_RAIZ.VINGRUPO), '') <> ''"

// The group and the code, each taken from the same row so that the pair stays one code.
#define SICOM_APLICACAO_GRUPO(PROPRIO, LINHA)                                                                \
    "(CASE WHEN " SICOM_APLICACAO_PROPRIA(PROPRIO) " THEN " PROPRIO "_RAIZ.VINGRUPO ELSE " LINHA             \
                                                   ".VINGRUPO END)"
#define SICOM_APLICACAO_CODIGO(PROPRIO, LINHA)                                                               \
    "(CASE WHEN " SICOM_APLICACAO_PROPRIA(PROPRIO) " THEN " PROPRIO "_RAIZ.VINCODIGO ELSE " LINHA            \
                                                   ".VINCODIGO END)"

// Both as the columns VINGRUPO and VINCODIGO of a select list.
#define SICOM_APLICACAO_COLUNAS(PROPRIO, LINHA)                                                              \
    SICOM_APLICACAO_GRUPO(PROPRIO, LINHA)                                                                    \
    " AS VINGRUPO, " SICOM_APLICACAO_CODIGO(PROPRIO, LINHA) " AS VINCODIGO"
