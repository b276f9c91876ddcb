#pragma once
#include <QGroupBox>
#include <QString>
#include <QVariantMap>
#include <optional>

class ModeloLinhas;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TCampoBusca;
class TCampoLista;
class TGrupoOpcoes;
class TJanela;
class TXDBDateEdit;

// The two side panels of the transcript editor, for the student the editor shows.

// "EDUCAÇÃO FÍSICA": the student's physical education, one row per year (teducacaofisica).
// "Registrar" saves the row of the year typed (edited when there is one, else added);
// "Excluir Registro" deletes the row chosen in the list.
class PainelEducacaoFisica : public QGroupBox
{
    Q_OBJECT
public:
    explicit PainelEducacaoFisica(TJanela *janela);

    // The student of the panel (its rows are read by atualiza()).
    void defineAluno(const QString &aluno);
    // Reads the rows again and shows the first one in the edits.
    void atualiza();
    void BitBtn4Click();   // "Registrar"
    void BitBtn5Click();   // "Excluir Registro"

    QTableView *DBGrid1 = nullptr;
    ModeloLinhas *Linhas = nullptr;
    QLineEdit *AnoLetivoEF = nullptr, *SerieAnoEF = nullptr, *AulasDadasEF = nullptr, *FrequenciaEF = nullptr,
              *ObservacaoEF = nullptr;
    QPushButton *BitBtn4 = nullptr, *BitBtn5 = nullptr;

private:
    void mostraLinha(int linha);
    void limpaEdits();
    TJanela *m_janela;
    QString m_aluno;
};

// "TRANSFERÊNCIA": the student's transfer record (ttransferencia, one per student) and the
// subject marks the student had when transferred (titenstransferencia, one per subject).
// Entering "Data base" or "Ano" makes the record when the student has none (its number the
// student's code); what is typed in the record's fields is saved when the editor closes and
// before marks are registered.
class PainelTransferencia : public QGroupBox
{
    Q_OBJECT
public:
    explicit PainelTransferencia(TJanela *janela);

    // The student of the panel; reads the record and the marks again.
    void defineAluno(const QString &aluno);
    // Saves what the record's fields hold when it differs from the record stored (a record is
    // made when there is none and something was typed). False with the database's message.
    bool gravaPendente(QString *erro);

    void DataBaseTREnter();   // entering "Data base" or "Ano"
    void SpeedButton1Click(); // deletes the record
    void BitBtn6Click();      // "Registrar" the marks of a subject
    void BitBtn7Click();      // "Excluir" the marks of the subject chosen in the list

    TXDBDateEdit *DataBaseTR = nullptr;
    QLineEdit *DBEdit5 = nullptr;        // Ano
    TCampoLista *DBComboBox1 = nullptr;  // Turno
    QLineEdit *DBEdit4 = nullptr;        // Turma
    QLineEdit *DBEdit11 = nullptr;       // Série
    QLineEdit *DBEdit12 = nullptr;       // Número
    TGrupoOpcoes *DBRadioGroup1 = nullptr;   // Tipo
    QToolButton *SpeedButton1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloLinhas *Itens = nullptr;
    TCampoBusca *DisciplinaTR = nullptr;
    QLineEdit *Nota1TR = nullptr, *Nota2TR = nullptr, *Nota3TR = nullptr, *Nota4TR = nullptr, *Nota5TR = nullptr;
    QLineEdit *AulasDadasTR = nullptr, *FaltasTR = nullptr, *Edit1 = nullptr;
    QPushButton *BitBtn6 = nullptr, *BitBtn7 = nullptr;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QVariantMap valoresDoRegistro() const;
    void mostraRegistro();
    void carregaItens();
    void mostraItem(int linha);
    void limpaEntrada();
    QList<QLineEdit *> notas() const;
    TJanela *m_janela;
    QString m_aluno;
    std::optional<QVariantMap> m_registro;   // as stored
};
