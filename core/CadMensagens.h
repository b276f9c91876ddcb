#pragma once
#include "Cadastro.h"
#include "Janela.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTime;
class TXDBDateEdit;

// One notice-board message of tmensagens (a table without a key: a row is found again
// by all four of its values).
struct LinhaMensagem
{
    QDate Data;
    QString Hora;
    QString Assunto;
    QString Mensagem;
    bool operator==(const LinhaMensagem &) const = default;
};

// Every message in the order of the messages dataset: Data, Hora, Assunto.
// ok (when given) is false when the query failed.
QList<LinhaMensagem> LeMensagens(const QString &conexao, bool *ok = nullptr);

// "hh:mm" of a time: the first five characters of its "hh:mm:ss" text.
QString HoraMensagem(const QTime &hora);

// Register of the notice-board messages ("Cadastramento de Mensagens") on the register
// pattern, over a cursor of its own on tmensagens (ordered by Data, Hora, Assunto; a row is
// saved and deleted by all of its old values, one row at a time). Not modal; released when
// closed (closing saves a pending message; when that save is refused the window stays open
// with what was typed and says why).
class TF_Mensagens : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Mensagens(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    QLineEdit *EditAssunto = nullptr;
    QPlainTextEdit *MemoMensagem = nullptr;
    TXDBDateEdit *EditData = nullptr;   // empty for no date
    QLineEdit *EditHora = nullptr;

protected:
    void novoRegistro() override;
    QString perguntaExclusao() override;
};

// Read-only viewer of the notice-board messages ("Mostra Mensagem"), with a navigator.
class TF_MostraMensagem : public TJanela
{
    Q_OBJECT
public:
    explicit TF_MostraMensagem(const QString &conexao = TJanela::conexaoPrograma(), QWidget *pai = nullptr);
    ~TF_MostraMensagem() override;

    // Reads the messages again and positions on the one with these values ("dd/mm/yyyy",
    // "hh:mm", subject); false when there is none.
    bool Localiza(const QString &data, const QString &hora, const QString &assunto);

    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    int atual() const { return m_atual; }

    QLineEdit *DBData = nullptr;
    QLineEdit *DBHora = nullptr;
    QLineEdit *DBAssunto = nullptr;
    QPlainTextEdit *DBMensagem = nullptr;
    QPushButton *BtPrimeiro = nullptr;
    QPushButton *BtAnterior = nullptr;
    QPushButton *BtProximo = nullptr;
    QPushButton *BtUltimo = nullptr;
    QPushButton *BtFechar = nullptr;

private:
    void mostraAtual();

    QList<LinhaMensagem> m_linhas;
    int m_atual = -1;
};

extern TF_MostraMensagem *F_MostraMensagem;

// The double click on a notice-board row: shows the viewer (created on first use) on the
// message with these values. Nothing happens when no such message exists.
bool MostraMensagem(const QString &data, const QString &hora, const QString &assunto,
                    const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);
