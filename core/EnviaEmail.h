#pragma once
#include "Janela.h"
#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The e-mail composer ("Envia email"): collects a sender, recipients, attachments, a subject
// and a text. It sends nothing. Shown modally; released when closed.
class TF_EnviaEmail : public TJanela
{
    Q_OBJECT
public:
    explicit TF_EnviaEmail(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);

    // True when tseg names an SMTP host and user and a port other than 0 (read at show).
    bool configurado() const { return m_configurado; }

    void AdicionaDestinatario();
    // Adds the file named in "Anexos"; BtProcuraAnexo fills it from a file dialog.
    void AdicionaAnexo();
    void RemoveDestinatario();
    void RemoveAnexo();
    // Moves the addresses gathered by the registers (Contexto().ListBox2) into the list of
    // recipients; an address already listed is not listed again.
    void ImportaEmails();
    void MostraRedefinirEmail();
    // Saves the e-mail typed in the panel to the user's tsenha row.
    bool Altera();
    // Sends nothing: shows the one message that tells why.
    void EnviarEmail();

    QLineEdit *EditRemetente = nullptr;
    QLineEdit *EditDestinatario = nullptr;
    QPushButton *BtAdicionaDestinatario = nullptr;
    QListWidget *ListaDestinatarios = nullptr;
    QPushButton *BtRemoveDestinatario = nullptr;
    QLineEdit *EditAssunto = nullptr;
    QLineEdit *EditAnexo = nullptr;
    QPushButton *BtAdicionaAnexo = nullptr;
    QListWidget *ListaAnexos = nullptr;
    QPushButton *BtRemoveAnexo = nullptr;
    QPlainTextEdit *MemoMensagem = nullptr;
    QPushButton *BtImporta = nullptr;
    QPushButton *BtRedefinir = nullptr;
    QGroupBox *PanelEmail = nullptr;
    QLineEdit *EditEmailUsuario = nullptr;
    QPushButton *BtAltera = nullptr;
    QPushButton *BtEnviar = nullptr;
    QPushButton *BtFechar = nullptr;

protected:
    void aoMostrar() override;

private:
    void procuraAnexo();

    bool m_configurado = false;
};

// "Exporta E-mail" of the registers: adds the address to the run's list of collected addresses
// (Contexto().ListBox2, which the composer imports) and says so, or says it is there already.
// An empty address does nothing.
void ExportaEmail(const QString &email, QWidget *pai = nullptr);
