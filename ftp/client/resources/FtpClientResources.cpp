#include "ftp/client/resources/FtpClientResources.h"

#include "ftp/client/resources/RenameDialog.h"
#include "ftp/client/resources/TransferDialog.h"

void AddFtpClientDialogs(hh::ResourceSet& resources) {
    AfxAddDialogTemplate(resources, RenameDialogTemplate());
    AfxAddDialogTemplate(resources, TransferDialogTemplate());
}
