#pragma once
#include "Janela.h"

#include <QStringList>
#include <functional>
#include <memory>

class LoteRelatorios;
class QLabel;
class QListWidget;
class Relatorio;
class TXDBDateEdit;

// A week's start date box: a date that is not a Monday moves on to the next Monday when it is
// typed or picked, and then `semanaMudou` runs (also when the box is emptied).
void SegundaFeira(TXDBDateEdit *data, const std::function<void()> &semanaMudou);

// The base of the remote-teaching windows that print a sheet for each ticked class of the
// working year: the class check list "Selecione a(s) Turma(s)  (somente alunos matriculados)"
// (CheckListBox2, the class code as each item's data), filled each time the window is shown,
// and the print of the ticked classes in list order as one bundle, in the wait window, which
// Escape (or its "Cancelar") stops before the next class: the sheets made until then are
// shown and the window says that the print was interrupted.
class TJanelaTurmasRemotas : public TJanela
{
    Q_OBJECT
public:
    explicit TJanelaTurmasRemotas(QWidget *pai, const QString &conexao);

    // Fills the class list: the classes of the working year by name; a teacher user sees only
    // the classes linked to the teacher in that year.
    void MontaListaTurmas();
    // Ticks a class of the list (tests and keyboard users use the list itself).
    void marcaTurma(const QString &codigo, bool marcada = true);
    // The ticked classes, codes in list order.
    QStringList turmasMarcadas() const;

    QListWidget *CheckListBox2 = nullptr;
    QLabel *Label4 = nullptr; // "Digite <ESC> Para interromper a impressão"

    // The bundle, instead of its preview (tests).
    std::function<void(std::unique_ptr<LoteRelatorios>)> aoImprimir;
    // Run after each class's sheet is made, with the number made so far (tests press Escape).
    std::function<void(int)> aposTurma;

protected:
    void aoMostrar() override;

    // What a class gives to the print: its sheet, nothing (the class is left out, the reason
    // already told), or a stop of the whole print (its message already shown).
    struct Folha
    {
        std::unique_ptr<Relatorio> relatorio;
        bool parar = false;
    };
    using FazFolha = std::function<Folha(const QString &codigo, const QString &descricao)>;
    // Prints the ticked classes; "Selecione uma Turma" when none is ticked. False when nothing
    // was shown.
    bool imprimeTurmas(const QString &nome, const QList<QWidget *> &botoes, const FazFolha &folha);
};
