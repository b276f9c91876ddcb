#pragma once
#include "Dm_Base.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>

class QAbstractItemModel;
class QButtonGroup;
class QDataWidgetMapper;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class ModeloDataset;
class TDBZeros;

// Fixed drop-down list bound to a text field (a value outside the list shows nothing).
class TCampoLista : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor USER true)
public:
    explicit TCampoLista(const QStringList &itens, QWidget *pai = nullptr);
    QString Valor() const { return currentIndex() < 0 ? QString() : currentText(); }
    void setValor(const QString &v) { setCurrentIndex(findText(v)); }
};

// Group of choices bound to a field: each choice stores its own value ("S", "N").
class TGrupoOpcoes : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor USER true)
public:
    TGrupoOpcoes(const QString &titulo, const QList<QPair<QString, QString>> &opcoes, QWidget *pai = nullptr);
    QString Valor() const;
    void setValor(const QString &v);
    QButtonGroup *grupo() const { return m_grupo; }

private:
    QButtonGroup *m_grupo;
    QStringList m_valores;
};

// The register window: a "Cadastro" tab with the code field and the edit group, a
// "Consulta - (F2)" tab with the list, the navigator and the buttons Editar, Novo, Gravar,
// Cancelar, Excluir and Fechar. A register configures it (dataset, fields, required fields,
// key source, delete checks, copies rewritten on rename, variant points) and adds nothing
// else unless it has features of its own:
//
//   TF_Cadastro::Configuracao c;
//   c.titulo = "Cadastro de Ensino";  c.cabecalho = "Cadastro de Tipo de Ensino";
//   c.dataset = Dm_Base->TGrau;
//   c.chave = TF_Cadastro::ChaveNova::Contador;  c.contador = Contador::UltimoGrau;
//   TF_Cadastro w(c);
//   auto *ed = w.adicionaCampo("Descrição do ensino", "Grau", new QLineEdit);
//   w.exigeCampo("Grau", "O Campo Descrição Precisa ser Preenchido");
//   w.colunasLista({"Codigo", "Grau"}, {"Código", "Ensino"});
//   w.verificaExclusao("Select count(Grau) as Total From tturma where Grau = :achagrau", "...");
//
// Saving: the edit group's values go to the dataset, the required fields are checked in the
// order given, the key of a new record is completed, the copies of a renamed field are
// rewritten and the record is saved IN ONE TRANSACTION; the window enters Browse only when
// the save succeeded (a failure shows the database's message and keeps the typed values).
// A user of type "V" gets the window read-only: the buttons stay disabled, Enter and
// double click start nothing, and the register's datasets refuse every change while the
// window is open.
class TF_Cadastro : public QDialog
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Inserindo, Editando };
    // Key of a new record completed by the window; typed, auto-increment and natural keys: Nenhuma.
    enum class ChaveNova { Nenhuma, Contador, MaiorMaisUm };
    enum class AoFechar { Nada, Cancela, Grava };

    struct Configuracao
    {
        QString titulo;                 // window caption
        QString cabecalho;              // bold title of the header bar
        Tabela *dataset = nullptr;      // register dataset
        Tabela *consulta = nullptr;     // look-up cursor (Editar finds the code in it), optional
        bool listaNaConsulta = false;   // the list shows the look-up cursor
        QString campoCodigo = QStringLiteral("Codigo");   // empty: no code field
        ChaveNova chave = ChaveNova::Nenhuma;
        Contador contador = Contador::UltimoGrau;         // ChaveNova::Contador
        QString sqlMaiorCodigo;                            // ChaveNova::MaiorMaisUm
        int digitos = 6;                                   // width of a completed code
        bool fecharTravado = false;     // Fechar disabled while inserting or editing
        bool temF2 = true;              // F2 and the reset on entering the list exist
        bool listaReinicia = true;      // entering the list tab cancels and browses
        bool editarMostraCadastro = true;   // Editar shows the "Cadastro" tab
        AoFechar aoFechar = AoFechar::Nada;
        QString mensagemFalhaExclusao;  // a failed delete shows this (empty: the database's message)
        bool exclusaoExigeRegistro = false; // Excluir does nothing, asks nothing, while inserting or with no record
        QString mensagemAlteracao;      // shown before a changed record is saved
    };

    explicit TF_Cadastro(const Configuracao &config, QWidget *pai = nullptr);
    ~TF_Cadastro() override;

    // --- configuration by the register ------------------------------------------------
    // A field of the edit group: label and control (bound through its USER property). Returns
    // the control. An empty field name adds a control that is not bound.
    template<class W>
    W *adicionaCampo(const QString &rotulo, const QString &campo, W *controle)
    {
        adicionaControle(rotulo, campo, controle);
        return controle;
    }
    // Required fields, checked on Gravar in the order given.
    void exigeCampo(const QString &campo, const QString &mensagem);
    // Value of a field in every new record.
    void valorPadrao(const QString &campo, const QVariant &valor);
    void colunasLista(const QStringList &campos, const QStringList &titulos);
    // The list shows a model of the register's own (a search, say) in place of the register's
    // dataset: the window neither follows its rows nor moves the register with them; the
    // register does that itself (Grade1DblClick). The window does not take the model over.
    void listaPropria(QAbstractItemModel *modelo);
    // A check that refuses a delete: the statement's first column of the first row (a count)
    // must be below 1. Every parameter of the statement receives the record's code.
    void verificaExclusao(const QString &sql, const QString &mensagem);
    // Copies of a field kept in other tables: when the field's value on save differs from
    // the value it had when the insert or edit began, the statements run inside the save's
    // transaction with :novo, :antigo and, for any other :Nome, the field Nome of the record.
    // Their own errors are ignored. exigeAntigo: nothing when the old value is empty.
    void propagaRenomeacao(const QString &campo, const QStringList &sqls, bool exigeAntigo = false);
    // Typed text in upper case.
    static void maiusculas(QLineEdit *edit);

    // --- handlers -----------------------------------------------------------------------
    void BtNovoClick();
    void BtEditarClick();
    bool BtGravarClick();     // true when saved
    void BtCancelarClick();
    void BtExcluirClick();
    void BtFecharClick();
    void TeclaF2();
    // Double click on the list (default: shows the "Cadastro" tab).
    virtual void Grade1DblClick();

    Estado estado() const { return m_estado; }
    bool somenteLeitura() const { return m_somenteLeitura; }
    const Configuracao &configuracao() const { return m_cfg; }
    Tabela *dataset() const { return m_cfg.dataset; }
    QWidget *controleDe(const QString &campo) const;
    // Area under the list for the register's own controls.
    QVBoxLayout *areaConsulta() const { return m_areaConsulta; }

    // Controls (object names as the windows name them)
    QLabel *LbCabecalho = nullptr;
    QLabel *LbTotalReg = nullptr;     // "Total de Reg."
    QLabel *LbRegistro = nullptr;     // position / number of records
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr;
    QWidget *Consulta = nullptr;
    TDBZeros *DBZeros1 = nullptr;
    QGroupBox *Grupo1 = nullptr;
    QTableView *Grade1 = nullptr;
    QWidget *Navegador1 = nullptr;
    QToolButton *BtPrimeiro = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr, *BtUltimo = nullptr;
    QPushButton *BtEditar = nullptr, *BtNovo = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr,
                *BtExcluir = nullptr, *BtFechar = nullptr;

protected:
    // Variant points in code: defaults of a new record beyond valorPadrao, checks after the
    // required fields (false stops the save; the check shows its message), after a save.
    virtual void novoRegistro() {}
    virtual bool validaGravacao() { return true; }
    virtual void aposGravar(bool /*inclusao*/) {}
    // Variant points of Excluir, in the order it runs them: the question asked; after the
    // answer "Sim" and the checks of verificaExclusao, the register's own checks (false stops;
    // the check shows its message); the delete itself (false: *erro is shown, unless the
    // configuration gives mensagemFalhaExclusao). An override of excluiRegistro that calls
    // the default first can add what goes with the record.
    virtual QString perguntaExclusao();
    virtual bool podeExcluir() { return true; }
    virtual bool excluiRegistro(QString *erro);

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    struct Propagacao
    {
        QString campo;
        QStringList sqls;
        bool exigeAntigo = false;
        QVariant antigo;
    };
    struct Verificacao
    {
        QString sql, mensagem;
    };

    void adicionaControle(const QString &rotulo, const QString &campo, QWidget *controle);
    void montaJanela();
    void aplicaEstado(Estado e);
    void atualizaContador();
    void cancelaPendente();
    void ordenaPorCodigo();
    void navega(int acao);
    void lembraValores();
    bool inicioEdicao();
    QString proximoCodigoMaior();
    bool gravaComCopias();
    bool executaCopias(const QSqlDatabase &db);
    bool verificaExclusoes(bool &recusado);
    void focaPrimeiroCampo();
    void instalaFiltro();
    void poeModeloLista(QAbstractItemModel *modelo);
    void linhaDaLista(int linha);

    Configuracao m_cfg;
    QPointer<Tabela> m_ds, m_cons;
    QString m_erro;
    bool m_sincronizando = false;
    Estado m_estado = Estado::Navegando;
    bool m_somenteLeitura = false;
    bool m_eraSomenteLeitura = false, m_consultaEraSomenteLeitura = false;
    bool m_mostrada = false;
    ModeloDataset *m_modeloCampos = nullptr;
    ModeloDataset *m_modeloLista = nullptr;
    QDataWidgetMapper *m_mapa = nullptr;
    QFormLayout *m_layoutGrupo = nullptr;
    QVBoxLayout *m_areaConsulta = nullptr;
    QList<QPair<QString, QPointer<QWidget>>> m_campos;
    QList<QPair<QString, QString>> m_exigidos;
    QList<QPair<QString, QVariant>> m_padroes;
    QList<Verificacao> m_verificacoes;
    QList<Propagacao> m_propagacoes;
    QString m_codigoProposto;
};
