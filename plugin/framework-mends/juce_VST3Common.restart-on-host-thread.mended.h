        flags.fetch_or (newFlags);

        // ZEFRIN: the host hears of a restart on its own thread only: at once when the request is
        // made there (inside the host's call), posted when the message thread is the host's (once it
        // has handed over its run loop), and otherwise kept for the next request made on its thread.
        const auto hostThread = hostThreadId.load();

        if (hostThread == nullptr)
            return;

        if (Thread::getCurrentThreadId() == hostThread)
        {
            cancelPendingUpdate();
            handleAsyncUpdate();
        }
        else if (MessageManager::getInstance()->getCurrentMessageThread() == hostThread)
        {
            triggerAsyncUpdate();
        }
    }

    // ZEFRIN: for a host that freezes when asked inside its own call (Ardour 7.3), and re-reads
    // nothing by itself: posted to the message thread, the host's once it has handed over its run
    // loop, so the request comes after the call has returned.
    void restartAfterTheHostsCall (int32 newFlags)
    {
        flags.fetch_or (newFlags);
        triggerAsyncUpdate();
    }

    // ZEFRIN: the thread the host makes its controller calls on (its UI thread).
    void setHostThread (Thread::ThreadID id) noexcept
    {
        hostThreadId = id;
