    /* Passes the gathered flags to the listener only when any are pending. */
    void handleAsyncUpdate() override
    {
        if (const auto pending = flags.exchange (0); pending != 0)
            listener.restartComponentOnMessageThread (pending);
    }

    Listener& listener;
    std::atomic<int32> flags { 0 };
    std::atomic<Thread::ThreadID> hostThreadId { nullptr };
