#pragma once
#include "EditorPlano.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class TGrupoOpcoes;

// The bimonthly plan editor (tplanobimestre): for a year, series, subject, teacher, theme and
// bimester, the skills to develop and the remarks of the coordination, beside the objects of
// knowledge of the annual plan of the same year, series, teacher, subject and theme (shown, not
// stored here; emptied when no annual plan matches). The plan list can be narrowed to a bimester.
class TF_PlanoBimestre : public TEditorPlano
{
    Q_OBJECT
public:
    explicit TF_PlanoBimestre(QWidget *pai = nullptr);

    // The objects of knowledge of the matching annual plan into Memo1.
    void BuscaObjetoAnual();

    TGrupoOpcoes *DBRadioGroup1 = nullptr;   // "Bimestre" of the plan
    QPlainTextEdit *Memo1 = nullptr;         // "Objetos de Conhecimento" (read-only)
    QPlainTextEdit *DBMemo1 = nullptr;       // "Habilidades"
    QPlainTextEdit *DBMemo3 = nullptr;       // "Observações da coordenação"
    QGroupBox *RadioGroup1 = nullptr;        // "Bimestre" of the plan list: Todos, 1º .. 4º
    QButtonGroup *GrupoBimestre = nullptr;

protected:
    void planoMudou() override { BuscaObjetoAnual(); }
    void temaMudou() override { BuscaObjetoAnual(); }
    void completaFiltro(DadosPlanos::FiltroPlanos &f) override;
};
