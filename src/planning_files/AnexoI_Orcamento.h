#pragma once

namespace sicom {

class ContextoRotina;

// The budget law's figures, the last two files of an Annex I remittance, for every entity:
// REC<year>.TXT  the planned revenue per organ, unit and court revenue code (record 10) with
//                its funding sources (record 11);
// DSP<year>.TXT  the budgeted expense per program, action and expense element (record 10)
//                with its funding sources (record 11). When this run's AMP wrote the plan's
//                actions, every budget line is checked against them: the action must exist in
//                the plan, and the action's budgeted total must equal the plan's resource for
//                the budget year, both taken per organ and unit as the two files key them.
void ANEXO_I_REC(ContextoRotina& contexto);
void ANEXO_I_DSP(ContextoRotina& contexto);

} // namespace sicom
