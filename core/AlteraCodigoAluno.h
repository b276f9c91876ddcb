#pragma once
#include <QGroupBox>
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

// A column of the schema that holds a student's code.
struct ColunaCodigoAluno
{
    const char *tabela;
    const char *coluna;
    const char *mensagem; // wait-window message shown before the step, or nullptr
};
// Every table that refers to a student by code, taluno first.
const QList<ColunaCodigoAluno> &ColunasCodigoAluno();

// Moves a student from code "de" to code "para" (both already filled to 6 digits) in every
// table of ColunasCodigoAluno, in ONE transaction: either every row moves or none does.
// passo(mensagem) is called before the steps that change the wait window's message.
// False with the database's message in *erro when nothing was changed.
bool AlteraCodigoAluno(const QString &conexao, const QString &de, const QString &para,
                       const std::function<void(const QString &)> &passo, QString *erro);

// The student-code change of the settings window: the code to change ("Alterar de", checked
// to exist when the edit is left), the student's name, the new code ("Para", checked to be
// free) and "Alterar", enabled only when both codes passed their checks.
class TAlteraCodigoAluno : public QGroupBox
{
    Q_OBJECT
public:
    explicit TAlteraCodigoAluno(const QString &conexao, QWidget *pai = nullptr);

    void Edit1Exit();
    void Edit2Exit();
    void BitBtn1Click();

    QLineEdit *Edit1 = nullptr;     // "Alterar de"
    QLineEdit *EditNome = nullptr;  // "Nome do Aluno"
    QLineEdit *Edit2 = nullptr;     // "Para"
    QPushButton *BitBtn1 = nullptr; // "Alterar"

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_conexao;
    bool m_deValido = false;
};
