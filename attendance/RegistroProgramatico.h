#pragma once
#include "DadosConteudo.h"
#include "Janela.h"

class QLineEdit;
class QPushButton;
class Tabela;
class TEditorTextoRico;
class TXDBDateEdit;

// "Registro de Conteúdo Programático - Edição": the content of the record the cursor `registro`
// stands on, in edit or just appended (TF_ConteudoProgramatico's "Registrar"). The class, subject
// and teacher are shown, not changed; the day and the content ("Conteúdo Aplicado", rich text
// kept as HTML) are typed. Closing the window ("Grava e Fecha", Escape, the title bar) saves the
// record when it was changed, and a new record in any case; a save that fails says why and keeps
// the window open. "Excluir" asks "Deseja excluir o registro do conteúdo?" and closes either way.
// Touching the class, subject or teacher checks the teacher's assignment to them in the working
// year; without it ("Professor não está registrado nessa turma/disciplina!") the changes not yet
// saved are dropped (a new record is not written).
class TF_RegistroProgramatico : public TJanela
{
    Q_OBJECT
public:
    TF_RegistroProgramatico(Tabela *registro, const QString &conexao = TJanela::conexaoPrograma(),
                            QWidget *pai = nullptr);
    ~TF_RegistroProgramatico() override;

    void BtExcluirClick();
    void BtVisualizarClick();
    // The assignment check of the class, subject and teacher shown; false drops the changes.
    bool verificaAtribuicao();
    // Saves what changed (a new record in any case); false, after the message, when it failed.
    bool grava();

    void done(int resultado) override;

    QLineEdit *LookupTurma = nullptr, *LookupDisciplina = nullptr, *LookupProfessor = nullptr;
    TXDBDateEdit *EditData = nullptr;
    TEditorTextoRico *Conteudo = nullptr;
    QPushButton *BtGravaFecha = nullptr, *BtExcluir = nullptr, *BtVisualizar = nullptr;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    bool alterado() const;
    void descarta();

    Tabela *m_registro;
    DadosConteudo::Aula m_aula; // the key as stored (a new record: as it will be)
    bool m_fechando = false;    // closing after its save (or its delete)
};

extern TF_RegistroProgramatico *F_RegistroProgramatico;
