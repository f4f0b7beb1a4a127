"""A test FTP server on 127.0.0.1: python3 ftp_test_server.py PORT FOLDER [options].

Options: --user NAME:PASSWORD (repeatable), --anonymous, --no-pasv (PASV is refused),
--instant-user NAME (USER alone logs this user in with 230).
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("folder")
    parser.add_argument("--user", action="append", default=[])
    parser.add_argument("--anonymous", action="store_true")
    parser.add_argument("--no-pasv", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    for entry in args.user:
        name, password = entry.split(":", 1)
        authorizer.add_user(name, password, args.folder, perm="elradfmwMT")
    if args.anonymous:
        authorizer.add_anonymous(args.folder, perm="elradfmwMT")

    class Handler(FTPHandler):
        pass

    if args.no_pasv:
        def refuse(self, line):
            self.respond("502 Passive mode is switched off.")
        Handler.ftp_PASV = refuse
    Handler.authorizer = authorizer
    # A wrong password is answered at once rather than after the usual delay.
    Handler.auth_failed_timeout = 0
    Handler.permit_foreign_addresses = False
    # The commands of transfers and folder changes reach the log, for the tests to read.
    Handler.log_cmds_list = ["CWD", "PWD", "TYPE", "REST", "ALLO", "RETR", "STOR", "APPE",
                             "ABOR", "LIST", "MKD", "RMD", "DELE", "RNFR", "RNTO", "SITE"]
    logging.basicConfig(level=logging.INFO)
    server = FTPServer(("127.0.0.1", args.port), Handler)
    print("ready", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
