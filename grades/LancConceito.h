#pragma once
#include "DadosLancamento.h"
#include "Janela.h"

#include <functional>
#include <memory>

class ModeloMarcas;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class Relatorio;

// Remote-teaching marks (tdiagnostico) of a class and subject per bimester, with the general
// exam ("Provão"), saved into the grade book as the period mark and the final exam. The marks
// are the chosen teacher's; a teacher logged in records them as the teacher, and the checks
// that the subject is in the class's curriculum and that the teacher teaches it are the
// teacher's always. The grid can be saved by itself every minute.
class TF_LancConceito : public TJanela
{
    Q_OBJECT
public:
    explicit TF_LancConceito(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));
    ~TF_LancConceito() override;

    void BuscaTurmaClick();
    void BuscaDisciplinaClick();
    void BuscaProfessorClick();
    // What the search dialog answered.
    void escolheTurma(const QString &codigo);
    void escolheDisciplina(const QString &codigo);
    void escolheProfessor(const QString &codigo);
    // A click on an item of the bimester group (1..5, 6 "Provão").
    void BimestreClick(int item);

    bool MontaTurmaClick();
    bool GravaNotasClick();
    bool VaziaClick();
    bool GeralClick();
    // One tick of the automatic save.
    void Timer1Timer();

    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr, *EditProfessor = nullptr;
    QToolButton *BtTurma = nullptr, *BtDisciplina = nullptr, *BtProfessor = nullptr;
    QCheckBox *CheckGrade = nullptr, *CheckProfDisciplina = nullptr, *CheckProfTurma = nullptr;
    QCheckBox *CheckAutomatica = nullptr, *CheckSemNotas = nullptr;
    QGroupBox *GrupoBimestre = nullptr;
    QButtonGroup *RadioBimestre = nullptr;
    QTableView *Grade = nullptr;
    ModeloMarcas *Modelo = nullptr;
    QPushButton *BtMonta = nullptr, *BtGrava = nullptr, *BtVazia = nullptr, *BtGeral = nullptr, *BtFecha = nullptr;
    QTimer *Timer1 = nullptr;

    QString remoto() const { return m_remoto; }
    // Ticks of the automatic save that found a save under way and did nothing.
    int ticksIgnorados() const { return m_ticksIgnorados; }
    int ticks() const { return m_ticks; }
    // The sheets, instead of their preview (tests).
    std::function<void(std::unique_ptr<Relatorio>)> aoImprimir;

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    struct Carga;
    bool verificaEscolhas();
    bool carrega(bool comSomas);
    bool grava(QString *erro);
    void mostraColunas();
    void reiniciaTimer();
    bool confirmaAlteracoes();
    void atualizaBotoes();
    int bimestre() const;
    void imprime(std::unique_ptr<Relatorio> r);

    QString m_turma, m_turmaDescricao, m_serie, m_grau;
    QString m_disciplina, m_disciplinaNome, m_sequencia = QStringLiteral("A");
    QString m_professor, m_professorNome;
    QString m_remoto = QStringLiteral("N");
    std::unique_ptr<Carga> m_carga;   // what the grid shows, as it was read
    bool m_falhaMostrada = false;
    bool m_fechando = false;
    int m_ticksIgnorados = 0, m_ticks = 0;
};
