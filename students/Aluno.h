#pragma once
#include "Cadastro.h"

#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class TLinhaFoto;
class TPainelSituacao;
class TPesquisaAlunos;
class TXDBLookUp;
class TabelaMemoria;
class TPainelFichas;
class Relatorio;

// "Cadastramento de Alunos": the student register over Dm_Base.TAluno, with six inner tabs
// (student, parents, guardian, documents and transport, health, and the yearly history), the
// photo, the status history and its panel, the route pick and the e-mail export. The code is
// drawn from tconf.UltimoAluno when "Novo" is pressed; a new student's name must not be taken;
// a renamed student's name is rewritten in the grade rows, enrolments and transcript rows in the
// transaction of the save. Closing saves a pending change through Gravar's checks (a refused
// save keeps the window open) and gives every student without an on-line access code one.
// Ctrl pressed and released alone opens the quick student search.
class TF_Aluno : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Aluno(QWidget *pai = nullptr);

    void BtSituacaoClick();       // "Situação": the status panel
    void BtRotaClick();           // the route pick
    void BtLimpaMatriculaClick(); // "C": empties "Últ. Matrícula/ rematricula"
    void BtExportaEmailClick();   // "Exporta E-mail"
    // "Ficha de Saúde": saves a pending change, normalises the student's yes/no answers and
    // shows the health sheet's preview (null when there is no student or the save failed).
    QWidget *BtFichaSaudeClick();
    // "Ficha de Matrícula": the same first steps, then the panel of the enrolment sheets.
    void BtFichaMatriculaClick();
    // The panel's "Imprimir": the preview of the sheet chosen (null when none is chosen).
    QWidget *BtImprimirFichaClick();
    // The sheet chosen in the panel, of the student shown.
    std::unique_ptr<Relatorio> ImpressaoFicha();
    // The list's student (double click, Enter; also from the history grid) on the "Aluno" tab.
    void Grade1DblClick() override;
    // Rebuilds the history of the student shown (tab "Informações").
    void MontaHistorico();

    // The control bound to a column of the record.
    QWidget *campo(const QString &coluna) const { return m_campos.value(coluna); }
    template<class W> W *campo(const QString &coluna) const { return qobject_cast<W *>(m_campos.value(coluna)); }

    QGroupBox *Grupo2 = nullptr, *Grupo3 = nullptr, *Grupo4 = nullptr, *Grupo5 = nullptr;
    QLineEdit *EditNome = nullptr;          // "Nome do Aluno"
    TXDBLookUp *LookDispensa[3] = {};
    TXDBLookUp *LookOficina = nullptr;
    QPushButton *BtLimpaDispensa[3] = {};
    QPushButton *BtLimpaOficina = nullptr;
    QPushButton *BtLimpaMatricula = nullptr; // "C"
    QLineEdit *EditTurma = nullptr;          // the class of the working year (read-only)
    TGrupoOpcoes *RadioAtivo = nullptr;      // "Situação Ano Base" of the student (read-only)
    QTableView *GradeSituacao = nullptr;     // the student's status rows
    QPushButton *BtSituacao = nullptr;
    TPainelSituacao *PainelSituacao = nullptr;
    TLinhaFoto *LinhaFoto = nullptr;
    QLineEdit *EditRota = nullptr;           // the route (read-only)
    QPushButton *BtRota = nullptr;
    QLineEdit *EditValidacao = nullptr;      // the on-line access code (read-only)
    QLineEdit *EditAltura = nullptr;
    QLabel *LbCodigoHistorico = nullptr, *LbNomeHistorico = nullptr;
    QTableView *GradeHistorico = nullptr;
    TabelaMemoria *TblHistorico = nullptr;
    QPushButton *BtExportaEmail = nullptr;
    QPushButton *BtFichaMatricula = nullptr, *BtFichaSaude = nullptr;
    TPainelFichas *PainelFicha = nullptr;   // "FICHA DE MATRÍCULA / REMATRÍCULA"
    QLineEdit *Edit2 = nullptr;              // the list's search
    TPesquisaAlunos *Lista = nullptr;

protected:
    void novoRegistro() override;
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;
    QString perguntaExclusao() override { return {}; }
    bool podeExcluir() override;
    void aoMostrar() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void montaAbaAluno(const Aba &aba);
    void montaAbaDocumentos(const Aba &aba);
    void montaAbaSaude(const Aba &aba);
    void montaAbaInformacoes(const Aba &aba);
    void mostraCalculados();
    void registroMudou();
    void abreConsultaRapida();
    bool preparaFicha();

    QHash<QString, QWidget *> m_campos;
    QSqlQueryModel *m_disciplinas = nullptr;
    QSqlQueryModel *m_oficinas = nullptr;
    QWidget *m_abaInformacoes = nullptr;
    QString m_historicoDe;   // student whose history the tab shows
    bool m_historicoValido = false;
};
