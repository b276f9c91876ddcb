#pragma once
#include <functional>
#include <memory>

class Relatorio;
class TF_Certificado;

// The student lists of the documents hub ("Emissão de certificado") on their buttons: the
// students with a leaving status in the year (BitBtn12), the active students of the class
// (BitBtn13), the summary by sex of every class (BitBtn14), the technology list (BitBtn7), the
// special-needs students of the year (BitBtn11), the family support network (BitBtn15) and the
// students without CPF/RG (BitBtn16). Each button reads the hub's choices, says what is
// missing through the message seam and hands the list made to `mostra` (the hub's preview).
namespace ListasCertificado {

using Mostra = std::function<void(std::unique_ptr<Relatorio>)>;

void liga(TF_Certificado &hub, const Mostra &mostra);

void situacaoNoAno(TF_Certificado &hub, const Mostra &mostra);
void ativos(TF_Certificado &hub, const Mostra &mostra);
void resumoPorSexo(TF_Certificado &hub, const Mostra &mostra);
void tecnologia(TF_Certificado &hub, const Mostra &mostra);
void especiais(TF_Certificado &hub, const Mostra &mostra);
void redeApoio(TF_Certificado &hub, const Mostra &mostra);
void semCpfRg(TF_Certificado &hub, const Mostra &mostra);

} // namespace ListasCertificado
