#pragma once
#include "Janela.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSqlQueryModel;
class TF_Cadastro;
class TGrupoOpcoes;
class TPainelDetalhe;
class TXDBDateEdit;
class TXDBLookUp;

// The panel "SITUAÇÃO DO ALUNO" of the student register, shown in front of its tabs by
// "Situação": the status row chosen in the register's grid (or a new one, "Nova") with its year,
// date, status, remark and class, over the data module's status cursor of the register's
// student. "Fechar" (Escape, the close box) saves the pending row and hides the panel; a save
// that fails shows why, then asks whether to drop the row and close ("Sim") or stay with what
// was typed ("Não"). A read-only register (a viewer) changes nothing here either.
class TPainelSituacao : public TJanela
{
    Q_OBJECT
public:
    explicit TPainelSituacao(TF_Cadastro *registro);
    ~TPainelSituacao() override;

    // "Nova": saves the pending row, then a row of the working year, dated today, in the class of
    // the student's enrolment of that year (none when not enrolled); the focus goes to "Ano".
    void BtNovaClick();
    // "Excluir": asks, then deletes the row shown.
    void BtExcluirClick();
    // "Fechar": true when the panel is hidden (the pending row saved, or dropped on request).
    bool BtFecharClick();
    inline static const QString TextoDescarta =
        QStringLiteral("A situação não foi gravada. Deseja descartar a alteração e fechar?");

    TPainelDetalhe *Detalhe = nullptr;
    QSpinBox *EditAno = nullptr;
    TXDBDateEdit *EditData = nullptr;
    TGrupoOpcoes *RadioSituacao = nullptr;   // "Situação Ano Base"
    QPlainTextEdit *MemoObserva = nullptr;   // "Descrição da situação"
    TXDBLookUp *LookTurma = nullptr;         // "Turma base"
    QPushButton *BtNova = nullptr, *BtExcluir = nullptr, *BtFechar = nullptr;

protected:
    void aoMostrar() override;
    void reject() override;

private:
    bool gravaPendente();
    void editaAtual();

    TF_Cadastro *m_registro;
    QSqlQueryModel *m_turmas = nullptr;
};
