// Sockets with a per-socket bandwidth limit and the hooks through which a secure channel could
// be layered over the connection. No channel of this program is ever secure: the only concrete
// secure socket keeps every hook as a constant stub.
#pragma once

#include "ftp/engine/AsyncSocket.h"

// Each socket moves at most a third of the per-second limit per call and at most the limit
// between two refills; the limit applies to each socket on its own, not to their sum.
class CSecureSocket : public CASyncSocket {
public:
    CSecureSocket();
    ~CSecureSocket() override;

    const char* GetRuntimeClassName() const override { return "CSecureSocket"; }

    virtual BOOL StartSecurity() = 0;
    virtual BOOL IsSecure();
    virtual void SetThrottleExempt(BOOL exempt);
    // Whether the socket may move bytes in the current second.
    virtual BOOL CanTransfer();
    virtual DWORD GetSecurityInfo1();
    virtual DWORD GetSecurityInfo2();
    virtual DWORD GetSecurityInfo3();
    virtual void ResetSecurity();
    // The secure flag, read without the lock.
    virtual BOOL HasSecureFlag() const { return m_secure; }
    // Starts a new second: bytes over the limit are carried into it. Caller holds the lock.
    virtual void ThrottleRefill();
    virtual void ResetThrottle();

    BOOL IsHeldBack() const override { return Allowance(1) == 0; }

    // Bytes moved in the current second, for tests and the engine.
    DWORD GetThrottleUsed();

protected:
    virtual DWORD SecurityValue1() = 0;
    virtual DWORD SecurityValue2() = 0;
    virtual DWORD SecurityValue3() = 0;
    virtual void SecurityHook1() = 0;
    virtual void SecurityHook2() = 0;
    virtual void SecurityHook3() = 0;
    virtual void SecurityHook4() = 0;
    virtual void SecurityHook5() = 0;
    virtual void SecurityHook6() = 0;

    void Init() override;
    int DoReceive(void* buffer, int length, int flags) override;
    int DoSend(const void* buffer, int length) override;

    // How many of the requested bytes the current second still allows (caller holds the lock).
    int Allowance(int requested) const;

    BOOL m_secure = FALSE;
    BOOL m_secureExtra = FALSE;
    DWORD m_used = 0;
    BOOL m_exempt = FALSE;
};

// The concrete secure socket: security starts without effect and nothing is ever secure.
class CSslSocket : public CSecureSocket {
public:
    CSslSocket();
    ~CSslSocket() override;

    const char* GetRuntimeClassName() const override { return "CSslSocket"; }

    BOOL StartSecurity() override { return TRUE; }

protected:
    DWORD SecurityValue1() override { return 0; }
    DWORD SecurityValue2() override { return 0; }
    DWORD SecurityValue3() override { return 0; }
    void SecurityHook1() override {}
    void SecurityHook2() override {}
    void SecurityHook3() override {}
    void SecurityHook4() override {}
    void SecurityHook5() override {}
    void SecurityHook6() override {}
};
