#pragma once
#include "EditorPlano.h"

class QListWidget;
class QPlainTextEdit;

// The annual plan editor (tplanoanual): for a year, series, subject, teacher and theme, the
// objects of knowledge, the notes of the coordination and the specific competences of the
// subject's knowledge area that the plan works on. The competences are ticked in a check list
// and stored by "Atualiza" (the keys of the ticked ones, in the list's order); Gravar leaves them
// as stored.
class TF_PlanoAnual : public TEditorPlano
{
    Q_OBJECT
public:
    explicit TF_PlanoAnual(QWidget *pai = nullptr);

    // The competence list: the competences of the knowledge area of the subject in the subject
    // box, ticked when the plan holds their keys. Without a subject it keeps what it shows.
    void MontaCompetencias();
    // "Atualiza": stores the keys of the ticked competences and saves the plan.
    bool SpeedButton14Click();
    // A competence chosen in the list shows its whole text.
    void CheckListBox2Click(int linha);

    QListWidget *CheckListBox2 = nullptr;   // "Competências Específicas"
    QPushButton *SpeedButton14 = nullptr;   // "Atualiza"
    QPlainTextEdit *DBMemo1 = nullptr;      // "Objetos de Conhecimento"
    QPlainTextEdit *DBMemo3 = nullptr;      // "Observações da coordenação"

protected:
    void novoPlano(Dataset &) override;
    void planoMudou() override { MontaCompetencias(); }
    void disciplinaMudou() override { MontaCompetencias(); }

private:
    QList<qint64> m_ids;   // the competence of each line of the list
    bool m_montando = false;
};
