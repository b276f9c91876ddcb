#pragma once
#include "PlanilhaMaterialMerenda.h"

#include <memory>

class Relatorio;
class TF_Certificado;

// The section "PLANILHA MATERIAL/MERENDA ESCOLAR" of the documents hub and its route panel:
// what its controls do and the sheets its two buttons print.
namespace PainelMaterialMerenda {

// Wires the section's controls: "Planilha por rota / sem rota definida" shows the route panel in
// place of the class button (and back); a "Sem Rota" item writes its text into the route edit;
// the route button opens the search dialog on the routes, preloaded with the edit's text, and
// writes back what it answers (empty when it was closed with "Fechar").
void liga(TF_Certificado *janela);

// The request the controls make (type, stage, sex, modality, the class chosen, the route edit).
PlanilhaMaterialMerenda::Pedido pedido(const TF_Certificado &janela);

// The class button's and the route button's sheet; none, after the message, when something is
// missing or the students cannot be read.
std::unique_ptr<Relatorio> BitBtn3Click(TF_Certificado &janela);
std::unique_ptr<Relatorio> BitBtn5Click(TF_Certificado &janela);

} // namespace PainelMaterialMerenda
