#pragma once
#include "Escolhas.h"
#include "Janela.h"

#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QButtonGroup;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class ConsultaSql;
class Relatorio;

// A window that prints a student list (a TJanela: Enter, Escape, the preview beside it): its
// controls in rows of a form and a bar of buttons at the bottom.
class TJanelaLista : public TJanela
{
    Q_OBJECT
public:
    TJanelaLista(const QString &nome, const QString &titulo, const QString &conexao, QWidget *pai);

protected:
    // A row of the form: the label, buddy of the first control, and the controls.
    void linha(const QString &rotulo, std::initializer_list<QWidget *> controles);
    void linha(QWidget *controle);
    // A group of choices, the one at `padrao` chosen; the group's ids are the positions.
    QButtonGroup *opcoes(const QString &titulo, const QString &nome, const QStringList &textos, int padrao = 0,
                         bool vertical = false);
    static int escolha(const QButtonGroup *grupo);
    QPushButton *botao(const QString &texto, const QString &nome, const QString &dica = {});
    // A period of two dates: false, after saying what is wrong, when a date is missing or the
    // end precedes the start.
    bool periodoValido(const QDate &inicio, const QDate &fim);
    // A list's rows (DadosListas::consulta on the window's connection): null after the
    // database's message when they cannot be read, or after `vazia` when there is none (an
    // empty `vazia`: no rows is no error).
    std::unique_ptr<ConsultaSql> leLista(const QString &sql, const QVariantMap &valores, const QString &vazia,
                                         const std::function<void(ConsultaSql &)> &antes = {});
    // The enrolments of the working year (tmatricula1 left-joined to taluno, `colunas` selected)
    // of the class chosen in `turma`, or of every class the user may see when none is chosen.
    // Null as leLista, with the message for an empty class or an empty year.
    std::unique_ptr<ConsultaSql> leMatriculadosDoAno(const QString &colunas, const TCampoBusca *turma,
                                                     const std::function<void(ConsultaSql &)> &antes = {});
    QVBoxLayout *m_layout = nullptr;
    QFormLayout *m_form = nullptr;
    QHBoxLayout *m_barra = nullptr;
};
